// The names players write for keys in Valtrane.ini (keyOpenMenu=F5): the
// names Windows gives its virtual keys, without the VK_ prefix, and the
// everyday aliases (CTRL, ALT, LALT, RALT, ENTER, BACKSPACE, ESC, PAGEUP,
// PAGEDOWN, DEL, INS). The sided names (LSHIFT, RCONTROL...) are the one side's
// key: the key table records Shift, Ctrl and Alt under them too. Digits are not
// names: a value that starts with one is a number.
#pragma once

#include <cstddef>
#include <cstdint>

struct KeyName {
    const char* name;   // upper case
    std::uint8_t code;  // Windows virtual-key code
};

// The first row of a code gives the name it is shown by.
inline constexpr KeyName keyNames[] = {
    {"BACK", 0x08},
    {"BACKSPACE", 0x08},
    {"TAB", 0x09},
    {"RETURN", 0x0D},
    {"ENTER", 0x0D},
    {"SHIFT", 0x10},
    {"CONTROL", 0x11},
    {"CTRL", 0x11},
    {"ALT", 0x12},
    {"MENU", 0x12},
    {"ESCAPE", 0x1B},
    {"ESC", 0x1B},
    {"SPACE", 0x20},
    {"PRIOR", 0x21},
    {"PAGEUP", 0x21},
    {"NEXT", 0x22},
    {"PAGEDOWN", 0x22},
    {"END", 0x23},
    {"HOME", 0x24},
    {"LEFT", 0x25},
    {"UP", 0x26},
    {"RIGHT", 0x27},
    {"DOWN", 0x28},
    {"INSERT", 0x2D},
    {"INS", 0x2D},
    {"DELETE", 0x2E},
    {"DEL", 0x2E},
    {"A", 0x41},
    {"B", 0x42},
    {"C", 0x43},
    {"D", 0x44},
    {"E", 0x45},
    {"F", 0x46},
    {"G", 0x47},
    {"H", 0x48},
    {"I", 0x49},
    {"J", 0x4A},
    {"K", 0x4B},
    {"L", 0x4C},
    {"M", 0x4D},
    {"N", 0x4E},
    {"O", 0x4F},
    {"P", 0x50},
    {"Q", 0x51},
    {"R", 0x52},
    {"S", 0x53},
    {"T", 0x54},
    {"U", 0x55},
    {"V", 0x56},
    {"W", 0x57},
    {"X", 0x58},
    {"Y", 0x59},
    {"Z", 0x5A},
    {"NUMPAD0", 0x60},
    {"NUMPAD1", 0x61},
    {"NUMPAD2", 0x62},
    {"NUMPAD3", 0x63},
    {"NUMPAD4", 0x64},
    {"NUMPAD5", 0x65},
    {"NUMPAD6", 0x66},
    {"NUMPAD7", 0x67},
    {"NUMPAD8", 0x68},
    {"NUMPAD9", 0x69},
    {"MULTIPLY", 0x6A},
    {"ADD", 0x6B},
    {"SUBTRACT", 0x6D},
    {"DECIMAL", 0x6E},
    {"DIVIDE", 0x6F},
    {"F1", 0x70},
    {"F2", 0x71},
    {"F3", 0x72},
    {"F4", 0x73},
    {"F5", 0x74},
    {"F6", 0x75},
    {"F7", 0x76},
    {"F8", 0x77},
    {"F9", 0x78},
    {"F10", 0x79},
    {"F11", 0x7A},
    {"F12", 0x7B},
    {"F13", 0x7C},
    {"F14", 0x7D},
    {"F15", 0x7E},
    {"F16", 0x7F},
    {"F17", 0x80},
    {"F18", 0x81},
    {"F19", 0x82},
    {"F20", 0x83},
    {"F21", 0x84},
    {"F22", 0x85},
    {"F23", 0x86},
    {"F24", 0x87},
    {"LSHIFT", 0xA0},
    {"RSHIFT", 0xA1},
    {"LCONTROL", 0xA2},
    {"RCONTROL", 0xA3},
    {"LMENU", 0xA4},
    {"LALT", 0xA4},
    {"RMENU", 0xA5},
    {"RALT", 0xA5},
    // The Brazilian ABNT keyboard's two keys more: /? beside the right Shift,
    // and the keypad's point beside its +.
    {"ABNT_C1", 0xC1},
    {"ABNT_C2", 0xC2},
};
inline constexpr std::size_t keyNameCount = sizeof keyNames / sizeof keyNames[0];

// True, with *code set, when text is one of the names in any letter case,
// white space around it ignored; false, and *code untouched, otherwise.
bool keyCodeFromName(const char* text, std::int32_t* code);

// The name a code is shown by, or nullptr when it has none.
const char* keyNameOf(std::uint32_t code);
