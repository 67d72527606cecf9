#include "state/plugin_state.h"

PluginState pluginState;

void beginScriptLife() {
    const std::uint8_t driftModeEnabled = pluginState.driftModeEnabled;
    const std::uint8_t carGodModeEnabled = pluginState.carGodModeEnabled;
    const std::int32_t menuIndex = pluginState.menuIndex;
    const std::uint8_t showWelcome = pluginState.showWelcome;
    pluginState = PluginState{};
    pluginState.driftModeEnabled = driftModeEnabled;
    pluginState.carGodModeEnabled = carGodModeEnabled;
    pluginState.menuIndex = menuIndex;
    pluginState.showWelcome = showWelcome;
}
