#pragma once

#include "sim/scenario/runner.h"

namespace valtrane_cli {

// How this build of the simulator loads the plugin.
const sim::PluginLoader& pluginLoader();

}  // namespace valtrane_cli
