// The eight key codes of Valtrane.ini, section [Keyboard]. Windows virtual-key
// codes; a value outside 0..254 (negative included) matches no key.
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
};

// Reads "Valtrane.ini" from the current folder into pluginState.settings; each
// key present with a number replaces its setting, every other setting keeps its
// current value. A file that cannot be opened or read is reported in the
// notification feed ("Valtrane.ini is Missing") and changes nothing.
void loadSettings();
