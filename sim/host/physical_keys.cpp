#include "sim/host/physical_keys.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace sim {

// clang-format off
const PhysicalKey physicalKeys[] = {
    // name        code  scan  ext    NumLock off  side
    {"ESCAPE",     0x1B, 0x01, false, 0, 0},
    {"F1",  0x70, 0x3B, false, 0, 0}, {"F2",  0x71, 0x3C, false, 0, 0}, {"F3",  0x72, 0x3D, false, 0, 0},
    {"F4",  0x73, 0x3E, false, 0, 0}, {"F5",  0x74, 0x3F, false, 0, 0}, {"F6",  0x75, 0x40, false, 0, 0},
    {"F7",  0x76, 0x41, false, 0, 0}, {"F8",  0x77, 0x42, false, 0, 0}, {"F9",  0x78, 0x43, false, 0, 0},
    {"F10", 0x79, 0x44, false, 0, 0}, {"F11", 0x7A, 0x57, false, 0, 0}, {"F12", 0x7B, 0x58, false, 0, 0},
    {"F13", 0x7C, 0x64, false, 0, 0}, {"F14", 0x7D, 0x65, false, 0, 0}, {"F15", 0x7E, 0x66, false, 0, 0},
    {"F16", 0x7F, 0x67, false, 0, 0}, {"F17", 0x80, 0x68, false, 0, 0}, {"F18", 0x81, 0x69, false, 0, 0},
    {"F19", 0x82, 0x6A, false, 0, 0}, {"F20", 0x83, 0x6B, false, 0, 0}, {"F21", 0x84, 0x6C, false, 0, 0},
    {"F22", 0x85, 0x6D, false, 0, 0}, {"F23", 0x86, 0x6E, false, 0, 0}, {"F24", 0x87, 0x76, false, 0, 0},
    // The digits above the letters, and the letters.
    {"1", 0x31, 0x02, false, 0, 0}, {"2", 0x32, 0x03, false, 0, 0}, {"3", 0x33, 0x04, false, 0, 0},
    {"4", 0x34, 0x05, false, 0, 0}, {"5", 0x35, 0x06, false, 0, 0}, {"6", 0x36, 0x07, false, 0, 0},
    {"7", 0x37, 0x08, false, 0, 0}, {"8", 0x38, 0x09, false, 0, 0}, {"9", 0x39, 0x0A, false, 0, 0},
    {"0", 0x30, 0x0B, false, 0, 0},
    {"A", 0x41, 0x1E, false, 0, 0}, {"B", 0x42, 0x30, false, 0, 0}, {"C", 0x43, 0x2E, false, 0, 0},
    {"D", 0x44, 0x20, false, 0, 0}, {"E", 0x45, 0x12, false, 0, 0}, {"F", 0x46, 0x21, false, 0, 0},
    {"G", 0x47, 0x22, false, 0, 0}, {"H", 0x48, 0x23, false, 0, 0}, {"I", 0x49, 0x17, false, 0, 0},
    {"J", 0x4A, 0x24, false, 0, 0}, {"K", 0x4B, 0x25, false, 0, 0}, {"L", 0x4C, 0x26, false, 0, 0},
    {"M", 0x4D, 0x32, false, 0, 0}, {"N", 0x4E, 0x31, false, 0, 0}, {"O", 0x4F, 0x18, false, 0, 0},
    {"P", 0x50, 0x19, false, 0, 0}, {"Q", 0x51, 0x10, false, 0, 0}, {"R", 0x52, 0x13, false, 0, 0},
    {"S", 0x53, 0x1F, false, 0, 0}, {"T", 0x54, 0x14, false, 0, 0}, {"U", 0x55, 0x16, false, 0, 0},
    {"V", 0x56, 0x2F, false, 0, 0}, {"W", 0x57, 0x11, false, 0, 0}, {"X", 0x58, 0x2D, false, 0, 0},
    {"Y", 0x59, 0x15, false, 0, 0}, {"Z", 0x5A, 0x2C, false, 0, 0},
    // Whitespace and editing.
    {"BACK",       0x08, 0x0E, false, 0, 0},
    {"TAB",        0x09, 0x0F, false, 0, 0},
    {"RETURN",     0x0D, 0x1C, false, 0, 0},
    {"CAPITAL",    0x14, 0x3A, false, 0, 0},
    {"SPACE",      0x20, 0x39, false, 0, 0},
    // Shift, Ctrl and Alt send their generic codes; only the scan code (Shift)
    // or the extended flag (Ctrl, Alt) tells the side.
    {"LSHIFT",     0x10, 0x2A, false, 0, 0xA0},
    {"RSHIFT",     0x10, 0x36, false, 0, 0xA1},
    {"LCONTROL",   0x11, 0x1D, false, 0, 0xA2},
    {"RCONTROL",   0x11, 0x1D, true,  0, 0xA3},
    {"LMENU",      0x12, 0x38, false, 0, 0xA4},
    {"RMENU",      0x12, 0x38, true,  0, 0xA5},
    {"LWIN",       0x5B, 0x5B, true,  0, 0},
    {"RWIN",       0x5C, 0x5C, true,  0, 0},
    {"APPS",       0x5D, 0x5D, true,  0, 0},
    // The block above the arrows, and the arrows: extended, so that the
    // keypad's keys with NumLock off (the same codes) are told from them.
    {"SNAPSHOT",   0x2C, 0x37, true,  0, 0},
    {"SCROLL",     0x91, 0x46, false, 0, 0},
    {"PAUSE",      0x13, 0x45, false, 0, 0},
    {"INSERT",     0x2D, 0x52, true,  0, 0},
    {"DELETE",     0x2E, 0x53, true,  0, 0},
    {"HOME",       0x24, 0x47, true,  0, 0},
    {"END",        0x23, 0x4F, true,  0, 0},
    {"PRIOR",      0x21, 0x49, true,  0, 0},
    {"NEXT",       0x22, 0x51, true,  0, 0},
    {"LEFT",       0x25, 0x4B, true,  0, 0},
    {"UP",         0x26, 0x48, true,  0, 0},
    {"RIGHT",      0x27, 0x4D, true,  0, 0},
    {"DOWN",       0x28, 0x50, true,  0, 0},
    // The numeric keypad. With NumLock off the digits and the point send the
    // codes of the keys printed under them, with the extended flag clear.
    {"NUMLOCK",    0x90, 0x45, true,  0, 0},
    {"DIVIDE",     0x6F, 0x35, true,  0, 0},
    {"MULTIPLY",   0x6A, 0x37, false, 0, 0},
    {"SUBTRACT",   0x6D, 0x4A, false, 0, 0},
    {"ADD",        0x6B, 0x4E, false, 0, 0},
    {"NUMPADENTER",0x0D, 0x1C, true,  0, 0},
    {"NUMPAD7",    0x67, 0x47, false, 0x24, 0},  // HOME
    {"NUMPAD8",    0x68, 0x48, false, 0x26, 0},  // UP
    {"NUMPAD9",    0x69, 0x49, false, 0x21, 0},  // PRIOR
    {"NUMPAD4",    0x64, 0x4B, false, 0x25, 0},  // LEFT
    {"NUMPAD5",    0x65, 0x4C, false, 0x0C, 0},  // CLEAR
    {"NUMPAD6",    0x66, 0x4D, false, 0x27, 0},  // RIGHT
    {"NUMPAD1",    0x61, 0x4F, false, 0x23, 0},  // END
    {"NUMPAD2",    0x62, 0x50, false, 0x28, 0},  // DOWN
    {"NUMPAD3",    0x63, 0x51, false, 0x22, 0},  // NEXT
    {"NUMPAD0",    0x60, 0x52, false, 0x2D, 0},  // INSERT
    {"DECIMAL",    0x6E, 0x53, false, 0x2E, 0},  // DELETE
    // Punctuation: the OEM codes of a US layout.
    {"OEM_1",      0xBA, 0x27, false, 0, 0},
    {"OEM_PLUS",   0xBB, 0x0D, false, 0, 0},
    {"OEM_COMMA",  0xBC, 0x33, false, 0, 0},
    {"OEM_MINUS",  0xBD, 0x0C, false, 0, 0},
    {"OEM_PERIOD", 0xBE, 0x34, false, 0, 0},
    {"OEM_2",      0xBF, 0x35, false, 0, 0},
    {"OEM_3",      0xC0, 0x29, false, 0, 0},
    {"OEM_4",      0xDB, 0x1A, false, 0, 0},
    {"OEM_5",      0xDC, 0x2B, false, 0, 0},
    {"OEM_6",      0xDD, 0x1B, false, 0, 0},
    {"OEM_7",      0xDE, 0x28, false, 0, 0},
    {"OEM_102",    0xE2, 0x56, false, 0, 0},
    // Media keys.
    {"VOLUME_MUTE",      0xAD, 0x20, true, 0, 0},
    {"VOLUME_DOWN",      0xAE, 0x2E, true, 0, 0},
    {"VOLUME_UP",        0xAF, 0x30, true, 0, 0},
    {"MEDIA_NEXT_TRACK", 0xB0, 0x19, true, 0, 0},
    {"MEDIA_PREV_TRACK", 0xB1, 0x10, true, 0, 0},
    {"MEDIA_STOP",       0xB2, 0x24, true, 0, 0},
    {"MEDIA_PLAY_PAUSE", 0xB3, 0x22, true, 0, 0},
};
// clang-format on
const std::size_t physicalKeyCount = sizeof physicalKeys / sizeof physicalKeys[0];
static_assert(sizeof physicalKeys / sizeof physicalKeys[0] <= 256,
              "the keyboard keeps its keys in byte-indexed tables");

namespace {

struct Alias {
    const char* alias;
    const char* name;
};

const Alias aliases[] = {
    {"SHIFT", "LSHIFT"},
    {"CONTROL", "LCONTROL"},
    {"CTRL", "LCONTROL"},
    {"LCTRL", "LCONTROL"},
    {"RCTRL", "RCONTROL"},
    {"MENU", "LMENU"},
    {"ALT", "LMENU"},
    {"LALT", "LMENU"},
    {"RALT", "RMENU"},
    {"BACKSPACE", "BACK"},
    {"ENTER", "RETURN"},
    {"ESC", "ESCAPE"},
    {"PAGEUP", "PRIOR"},
    {"PAGEDOWN", "NEXT"},
    {"INS", "INSERT"},
    {"DEL", "DELETE"},
    {"CAPSLOCK", "CAPITAL"},
    {"SCROLLLOCK", "SCROLL"},
    {"PRINTSCREEN", "SNAPSHOT"},
};

bool sameName(const char* name, const std::string& text) {
    std::size_t i = 0;
    for (; name[i] != '\0' && i < text.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != name[i]) return false;
    }
    return name[i] == '\0' && i == text.size();
}

const PhysicalKey* byName(const std::string& text) {
    for (const PhysicalKey& key : physicalKeys) {
        if (sameName(key.name, text)) return &key;
    }
    return nullptr;
}

const PhysicalKey* byCode(unsigned long long code) {
    for (const PhysicalKey& key : physicalKeys) {
        if (key.code == code || (key.sidedCode != 0 && key.sidedCode == code)) return &key;
    }
    return nullptr;
}

struct CodeName {
    std::uint8_t code;
    const char* name;
};

// Codes whose name is no key's: the keypad's codes with NumLock off (CLEAR)
// and the generic and sided modifier codes.
const CodeName codeNames[] = {
    {0x0C, "CLEAR"},  {0x10, "SHIFT"},    {0x11, "CONTROL"},  {0x12, "MENU"},  {0xA0, "LSHIFT"},
    {0xA1, "RSHIFT"}, {0xA2, "LCONTROL"}, {0xA3, "RCONTROL"}, {0xA4, "LMENU"}, {0xA5, "RMENU"},
};

}  // namespace

const PhysicalKey* findPhysicalKey(const std::string& text) {
    if (text.empty()) return nullptr;
    if (std::isdigit(static_cast<unsigned char>(text[0])) && text.size() > 1) {
        errno = 0;
        char* end = nullptr;
        const unsigned long long code = std::strtoull(text.c_str(), &end, 10);
        if (*end != '\0' || errno != 0) return nullptr;
        return byCode(code);
    }
    for (const Alias& alias : aliases) {
        if (sameName(alias.alias, text)) return byName(alias.name);
    }
    return byName(text);
}

const PhysicalKey* physicalKeyForCode(std::uint32_t code) { return byCode(code); }

std::size_t physicalKeyIndex(const PhysicalKey& key) { return static_cast<std::size_t>(&key - physicalKeys); }

std::string virtualKeyName(std::uint32_t code) {
    for (const CodeName& named : codeNames) {
        if (named.code == code) return named.name;
    }
    for (const PhysicalKey& key : physicalKeys) {
        if (key.code == code) return key.name;  // the main Enter's row before the keypad's
    }
    return std::to_string(code);
}

}  // namespace sim
