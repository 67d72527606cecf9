#include "state/plugin_state.h"

PluginState pluginState;
