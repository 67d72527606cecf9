// The keys of a US PC keyboard and what Windows reports for each: the
// virtual-key code of its key messages, its scan code (set 1, without the E0
// prefix) and whether it is an extended key. This is what a keyboard handler
// can ever receive: no key sends a mouse button's code (1, 2, 4, 5, 6), none
// sends the sided modifier codes (LSHIFT and the others are answers of
// GetAsyncKeyState, never codes of key messages), and none sends a code that
// Microsoft's list leaves reserved or unassigned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sim {

struct PhysicalKey {
    const char* name;         // as scenarios write it: Windows' name for the code it sends, without VK_
    std::uint8_t code;        // the virtual-key code of its messages (the keypad's with NumLock on)
    std::uint8_t scanCode;    // set 1, without the E0 prefix
    bool extended;            // the E0 prefix: right Ctrl and Alt, the arrows' own block, keypad / and Enter
    std::uint8_t numLockOff;  // a keypad key's code with NumLock off (or Shift held), else 0
    std::uint8_t sidedCode;   // Shift, Ctrl, Alt: the code GetAsyncKeyState tells this one side by, else 0
};

extern const PhysicalKey physicalKeys[];
extern const std::size_t physicalKeyCount;

// The generic codes that Shift, Ctrl and Alt send, left or right.
inline constexpr std::uint8_t shiftCode = 0x10;
inline constexpr std::uint8_t controlCode = 0x11;
inline constexpr std::uint8_t altCode = 0x12;
inline constexpr std::uint8_t numLockCode = 0x90;

// The key a scenario names: its name or an everyday alias (SHIFT is the left
// Shift, CTRL the left Ctrl, ALT the left Alt, ENTER, ESC, BACKSPACE, PAGEUP,
// PAGEDOWN, INS, DEL, ...) in any letter case; a single digit is the digit's
// key; a number of two or more digits is the key that sends that code (with
// NumLock on), or the side a sided modifier code names (160 is the left Shift).
// nullptr when no key of the keyboard is meant.
const PhysicalKey* findPhysicalKey(const std::string& text);

// The key that sends code (the keypad's with NumLock on), or the side a sided
// modifier code names; nullptr for a code no key sends.
const PhysicalKey* physicalKeyForCode(std::uint32_t code);

// The row of a key, for tables that refer to keys by number.
std::size_t physicalKeyIndex(const PhysicalKey& key);

// Windows' name for a virtual-key code as the trace writes it (F3, NUMPAD5,
// SHIFT, UP, CLEAR): the digits as themselves, a code without a name as its
// number.
std::string virtualKeyName(std::uint32_t code);

}  // namespace sim
