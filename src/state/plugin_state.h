// Everything the plugin remembers, from library load to unload. Touched only on
// the script fibre (the key table lives apart, in runtime/keyboard.h). Most of
// it belongs to one life of the script (controls/frame_wait.h); what carries
// over from one life to the next is beginScriptLife's to say.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/menu_inputs.h"
#include "settings/pad_buttons.h"
#include "settings/settings_problems.h"
#include "settings/settings_values.h"

#define VALTRANE_MAKER_DOMAIN "valtrane.dev"

constexpr std::size_t maxGameControls = static_cast<std::size_t>(gameControlCount);

// Notifications the feed could not show when they were posted
// (controls/feed_gate.h): a handful, each copied, as a settings message is
// formatted into a buffer of the caller's. The feed shows no more of a text
// than settingsMessageMax bytes.
constexpr std::size_t heldNotificationsMax = 8;
struct HeldNotifications {
    std::uint8_t count = 0;  // held, oldest first
    char texts[heldNotificationsMax][settingsMessageSize] = {};
};

struct PluginState {
    Settings settings;
    bool settingsLoaded = false;
    // This life's reading found no Valtrane.ini; what it found (or that it
    // found none) is still to be told.
    bool settingsFileMissing = false;
    bool settingsUntold = false;
    // What this life's reading of Valtrane.ini got wrong.
    SettingsProblems settingsProblems = {};
    HeldNotifications heldNotifications = {};
    std::uint8_t showWelcome = 1;
    std::int32_t menuIndex = 0;
    const char* menuTitle = "Valtrane - " VALTRANE_MAKER_DOMAIN;
    std::uint8_t driftModeEnabled = 0;   // only ever 0 or 1
    std::uint8_t carGodModeEnabled = 0;  // only ever 0 or 1
    bool gripReduced = false;

    // The last wait came back to a replaced life (controls/frame_wait.h).
    bool lifeReplaced = false;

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

    // The open menu's presses (controls/menu_presses.h): the press count acted
    // on of each input's key (by row of menuInputs), the pad's presses not yet
    // acted on of each action, and the open-menu key's count acted on.
    std::uint32_t menuKeyPressesTaken[menuInputCount] = {};
    std::uint8_t menuPadPresses[menuActionCount] = {};
    std::uint32_t openMenuKeyPressesTaken = 0;

    // The game's help strip (see controls/help_strip.h).
    std::int32_t helpMovie = 0;  // the movie's handle while it is held, else 0
    bool helpBuilt = false;      // the movie holds the slots for the device in use
};

extern PluginState pluginState;

// A new life of the script begins as the first did (the menu closed, the
// settings to be read again in its first frame, no handle of an earlier life
// held) but for what the player chose: drift mode, car god mode, the entry
// last selected and the welcome already shown. A handle an earlier life held
// (the help strip's movie) belonged to the script thread the game has since
// ended: it is forgotten, never given back. The key table is the keyboard
// handler's and stays as it is.
void beginScriptLife();

// Puts pluginState and the key table back to what the static initialisers
// give them, as a fresh load of the library would. Only for hosts that load
// the plugin many times in one process (the simulator, the tests, the bench,
// the fuzzers): defined in fresh_load_for_hosts.cpp, which Valtrane.asi does
// not hold.
void resetToFreshLoad();
