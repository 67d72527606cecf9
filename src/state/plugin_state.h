// Everything the plugin remembers, from library load to unload. Touched only on
// the script fibre (the key table lives apart, in runtime/keyboard.h).
#pragma once

#include <cstdint>

#include "settings/settings.h"

#define VALTRANE_MAKER_DOMAIN "valtrane.dev"

struct PluginState {
    Settings settings;
    bool settingsLoaded = false;
    std::uint8_t showWelcome = 1;
    std::int32_t menuIndex = 0;
    const char* menuTitle = "Valtrane - " VALTRANE_MAKER_DOMAIN;
    std::uint8_t driftModeEnabled = 0;   // only ever 0 or 1
    std::uint8_t carGodModeEnabled = 0;  // only ever 0 or 1
    bool gripReduced = false;
};

extern PluginState pluginState;
