// Everything the plugin remembers, from library load to unload. Touched only on
// the script fibre (the key table lives apart, in runtime/keyboard.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/settings.h"

#define VALTRANE_MAKER_DOMAIN "valtrane.dev"

constexpr std::size_t maxGameControls = static_cast<std::size_t>(gameControlCount);

struct PluginState {
    Settings settings;
    bool settingsLoaded = false;
    std::uint8_t showWelcome = 1;
    std::int32_t menuIndex = 0;
    const char* menuTitle = "Valtrane - " VALTRANE_MAKER_DOMAIN;
    std::uint8_t driftModeEnabled = 0;   // only ever 0 or 1
    std::uint8_t carGodModeEnabled = 0;  // only ever 0 or 1
    bool gripReduced = false;

    // The pad and the game's controls (see controls/).
    bool padInUse = false;                  // the last device check of the frame found the pad in use
    bool menuOpen = false;                  // runMenu is running: the menu's inputs are kept from the game
    bool padChordReleased = false;          // the open-menu chord was released at padChordReleaseTick...
    std::uint32_t padChordReleaseTick = 0;  // ...and not yet acted on
    bool menuControlsReady = false;         // the two lists below match the settings
    std::uint16_t menuControlCount = 0;
    std::uint16_t chordControlCount = 0;
    // The game's controls bound by default to an input the menu listens to,
    // ascending; and those bound to the chord's released button.
    std::uint16_t menuControls[maxGameControls] = {};
    std::uint16_t chordControls[maxGameControls] = {};

    // The game's help strip (see controls/help_strip.h).
    std::int32_t helpMovie = 0;  // the movie's handle while it is held, else 0
    bool helpBuilt = false;      // the movie holds the slots for the device in use
};

extern PluginState pluginState;

// Puts pluginState and the key table back to what the static initialisers
// give them: what a fresh load of the library means. For hosts that load the
// plugin more than once in one process (the simulator's tests, the bench, the
// fuzzers), before each load; the game loads it once and never calls this.
void resetToFreshLoad();
