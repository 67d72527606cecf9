// The eight key codes of Valtrane.ini, section [Keyboard], and their loading.
// Windows virtual-key codes; a value outside 0..254 (negative included) matches
// no key.
#pragma once

#include <cstddef>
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
};

// One row per setting, in the order the file is read: where it stands in the
// file and which member of Settings it feeds. A setting's default is the
// member's initial value above (Settings{}.*member).
struct SettingInfo {
    const char* section;
    const char* name;
    std::int32_t Settings::*member;
};

inline constexpr SettingInfo settingTable[] = {
    {"Keyboard", "keyOpenMenu", &Settings::keyOpenMenu},
    {"Keyboard", "keyDrift", &Settings::keyDrift},
    {"Keyboard", "keyM_UP", &Settings::keyM_UP},
    {"Keyboard", "keyM_DOWN", &Settings::keyM_DOWN},
    {"Keyboard", "keyM_LEFT", &Settings::keyM_LEFT},
    {"Keyboard", "keyM_RIGHT", &Settings::keyM_RIGHT},
    {"Keyboard", "keyM_SELECT", &Settings::keyM_SELECT},
    {"Keyboard", "keyM_BACK", &Settings::keyM_BACK},
};
inline constexpr std::size_t settingCount = sizeof settingTable / sizeof settingTable[0];

// Reads "Valtrane.ini" from the current folder into settings: each key present
// with a readable number (as strtol with base 0 reads it: 114, 0x72) or, where
// no digit can be read, a key's name (F3, numpad5, Ctrl; see key_names.h)
// replaces its member, every other member keeps the
// value it came in with. Returns what the reader made of the file, as inih's
// ParseError does:
//   < 0  the file could not be opened or read; settings is left untouched;
//   0    read cleanly;
//   > 0  the number of the first malformed line (the rest was still read).
// Posts nothing: telling the player is the caller's business.
int loadSettings(Settings& settings);
