// Which virtual-key codes a key the player presses can send to the keyboard
// handler, from Microsoft's list of virtual-key codes: every key's code, and
// the sided codes of Shift, Ctrl and Alt, under which the key table records
// them too. Not 0, not the mouse buttons (the handler gets keyboard messages
// only), not the codes the list leaves reserved, unassigned or undefined, and
// not the two codes Windows sends in place of a key's own: an input bound to
// one of them would act on other programs' keystrokes, not on a key.
#pragma once

#include <cstdint>

struct KeyCodeRange {
    std::uint8_t first;
    std::uint8_t last;
};

// clang-format off
inline constexpr KeyCodeRange nonKeyCodes[] = {
    {0x00, 0x02},  // none; LBUTTON, RBUTTON
    {0x04, 0x07},  // MBUTTON, XBUTTON1, XBUTTON2; reserved
    {0x0A, 0x0B},  // reserved
    {0x0E, 0x0F},  // unassigned
    {0x3A, 0x40},  // undefined
    {0x5E, 0x5E},  // reserved
    {0x88, 0x8F},  // reserved
    {0x97, 0x9F},  // unassigned
    {0xB8, 0xB9},  // reserved
    {0xC3, 0xDA},  // reserved (0xC1 and 0xC2 are the Brazilian ABNT keyboard's keys)
    {0xE0, 0xE0},  // reserved
    {0xE5, 0xE5},  // PROCESSKEY: sent for any key an input method takes
    {0xE7, 0xE7},  // PACKET: characters other programs inject
    {0xE8, 0xE8},  // unassigned
    {0xFC, 0xFC},  // NONAME, reserved
    {0xFF, 0xFF},  // past the key table
};
// clang-format on

inline constexpr bool isKeyboardCode(std::int32_t code) {
    if (code < 0 || code > 0xFF) return false;
    for (const KeyCodeRange& range : nonKeyCodes) {
        if (code >= range.first && code <= range.last) return false;
    }
    return true;
}
