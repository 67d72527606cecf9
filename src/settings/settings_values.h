// The values Valtrane.ini sets, each with its default, and what kind of
// number each stands for: what the plugin's state and its readers need. The
// file's table of settings and its loading are in settings.h.
#pragma once

#include <cstdint>

struct Settings {
    std::int32_t keyOpenMenu = 114;  // F3
    std::int32_t keyDrift = 16;      // Shift
    std::int32_t keyM_UP = 104;      // numeric keypad 8
    std::int32_t keyM_DOWN = 98;     // numeric keypad 2
    std::int32_t keyM_LEFT = 100;    // numeric keypad 4 (kept, not used by the menu)
    std::int32_t keyM_RIGHT = 102;   // numeric keypad 6 (kept, not used by the menu)
    std::int32_t keyM_SELECT = 101;  // numeric keypad 5
    std::int32_t keyM_BACK = 96;     // numeric keypad 0

    std::int32_t padOpenMenuHold = 206;   // RB: held while...
    std::int32_t padOpenMenuPress = 190;  // DPAD_RIGHT: ...this is released opens or closes the menu
    std::int32_t padM_UP = 188;           // DPAD_UP
    std::int32_t padM_DOWN = 187;         // DPAD_DOWN
    std::int32_t padM_SELECT = 201;       // A
    std::int32_t padM_BACK = 202;         // B
    std::int32_t padDrift = 203;          // X: drift while held

    std::int32_t instructionalButtons = 1;  // the game's help strip while the menu is open; 0: none

    std::int32_t record = 0;  // a recording of each life, for valtrane-sim to replay; 0: none
};

// Backspace: the menu's second back key, fixed; no setting moves it.
inline constexpr std::uint32_t backspaceKey = 8;

// What a setting's number stands for, and so which numbers stand for nothing.
enum class SettingKind : std::uint8_t {
    key,        // a virtual-key code: 0..254, or -1 for none
    padButton,  // a game control index (isGameControl), or -1 for none
    onOff,      // any number
};
