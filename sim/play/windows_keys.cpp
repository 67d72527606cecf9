#include "sim/play/windows_keys.h"

namespace sim {

namespace {

struct NamedKey {
    SDL_Scancode sdl;
    const char* name;  // the simulated keyboard's name for the key
};

// The keys as on a US keyboard. The keypad's keys are the keypad's whatever
// the window system's NumLock says: the simulated keyboard has its own.
const NamedKey namedKeys[] = {
    {SDL_SCANCODE_A, "A"},
    {SDL_SCANCODE_B, "B"},
    {SDL_SCANCODE_C, "C"},
    {SDL_SCANCODE_D, "D"},
    {SDL_SCANCODE_E, "E"},
    {SDL_SCANCODE_F, "F"},
    {SDL_SCANCODE_G, "G"},
    {SDL_SCANCODE_H, "H"},
    {SDL_SCANCODE_I, "I"},
    {SDL_SCANCODE_J, "J"},
    {SDL_SCANCODE_K, "K"},
    {SDL_SCANCODE_L, "L"},
    {SDL_SCANCODE_M, "M"},
    {SDL_SCANCODE_N, "N"},
    {SDL_SCANCODE_O, "O"},
    {SDL_SCANCODE_P, "P"},
    {SDL_SCANCODE_Q, "Q"},
    {SDL_SCANCODE_R, "R"},
    {SDL_SCANCODE_S, "S"},
    {SDL_SCANCODE_T, "T"},
    {SDL_SCANCODE_U, "U"},
    {SDL_SCANCODE_V, "V"},
    {SDL_SCANCODE_W, "W"},
    {SDL_SCANCODE_X, "X"},
    {SDL_SCANCODE_Y, "Y"},
    {SDL_SCANCODE_Z, "Z"},
    {SDL_SCANCODE_1, "1"},
    {SDL_SCANCODE_2, "2"},
    {SDL_SCANCODE_3, "3"},
    {SDL_SCANCODE_4, "4"},
    {SDL_SCANCODE_5, "5"},
    {SDL_SCANCODE_6, "6"},
    {SDL_SCANCODE_7, "7"},
    {SDL_SCANCODE_8, "8"},
    {SDL_SCANCODE_9, "9"},
    {SDL_SCANCODE_0, "0"},
    {SDL_SCANCODE_F1, "F1"},
    {SDL_SCANCODE_F2, "F2"},
    {SDL_SCANCODE_F3, "F3"},
    {SDL_SCANCODE_F4, "F4"},
    {SDL_SCANCODE_F5, "F5"},
    {SDL_SCANCODE_F6, "F6"},
    {SDL_SCANCODE_F7, "F7"},
    {SDL_SCANCODE_F8, "F8"},
    {SDL_SCANCODE_F9, "F9"},
    {SDL_SCANCODE_F10, "F10"},
    {SDL_SCANCODE_F11, "F11"},
    {SDL_SCANCODE_F12, "F12"},
    {SDL_SCANCODE_F13, "F13"},
    {SDL_SCANCODE_F14, "F14"},
    {SDL_SCANCODE_F15, "F15"},
    {SDL_SCANCODE_F16, "F16"},
    {SDL_SCANCODE_F17, "F17"},
    {SDL_SCANCODE_F18, "F18"},
    {SDL_SCANCODE_F19, "F19"},
    {SDL_SCANCODE_F20, "F20"},
    {SDL_SCANCODE_F21, "F21"},
    {SDL_SCANCODE_F22, "F22"},
    {SDL_SCANCODE_F23, "F23"},
    {SDL_SCANCODE_F24, "F24"},
    {SDL_SCANCODE_KP_0, "NUMPAD0"},
    {SDL_SCANCODE_KP_1, "NUMPAD1"},
    {SDL_SCANCODE_KP_2, "NUMPAD2"},
    {SDL_SCANCODE_KP_3, "NUMPAD3"},
    {SDL_SCANCODE_KP_4, "NUMPAD4"},
    {SDL_SCANCODE_KP_5, "NUMPAD5"},
    {SDL_SCANCODE_KP_6, "NUMPAD6"},
    {SDL_SCANCODE_KP_7, "NUMPAD7"},
    {SDL_SCANCODE_KP_8, "NUMPAD8"},
    {SDL_SCANCODE_KP_9, "NUMPAD9"},
    {SDL_SCANCODE_KP_MULTIPLY, "MULTIPLY"},
    {SDL_SCANCODE_KP_PLUS, "ADD"},
    {SDL_SCANCODE_KP_MINUS, "SUBTRACT"},
    {SDL_SCANCODE_KP_PERIOD, "DECIMAL"},
    {SDL_SCANCODE_KP_DIVIDE, "DIVIDE"},
    {SDL_SCANCODE_KP_ENTER, "NUMPADENTER"},
    {SDL_SCANCODE_NUMLOCKCLEAR, "NUMLOCK"},
    {SDL_SCANCODE_LSHIFT, "LSHIFT"},
    {SDL_SCANCODE_RSHIFT, "RSHIFT"},
    {SDL_SCANCODE_LCTRL, "LCONTROL"},
    {SDL_SCANCODE_RCTRL, "RCONTROL"},
    {SDL_SCANCODE_LALT, "LMENU"},
    {SDL_SCANCODE_RALT, "RMENU"},
    {SDL_SCANCODE_LGUI, "LWIN"},
    {SDL_SCANCODE_RGUI, "RWIN"},
    {SDL_SCANCODE_APPLICATION, "APPS"},
    {SDL_SCANCODE_BACKSPACE, "BACK"},
    {SDL_SCANCODE_TAB, "TAB"},
    {SDL_SCANCODE_RETURN, "RETURN"},
    {SDL_SCANCODE_ESCAPE, "ESCAPE"},
    {SDL_SCANCODE_SPACE, "SPACE"},
    {SDL_SCANCODE_CAPSLOCK, "CAPITAL"},
    {SDL_SCANCODE_PRINTSCREEN, "SNAPSHOT"},
    {SDL_SCANCODE_SCROLLLOCK, "SCROLL"},
    {SDL_SCANCODE_PAUSE, "PAUSE"},
    {SDL_SCANCODE_INSERT, "INSERT"},
    {SDL_SCANCODE_DELETE, "DELETE"},
    {SDL_SCANCODE_HOME, "HOME"},
    {SDL_SCANCODE_END, "END"},
    {SDL_SCANCODE_PAGEUP, "PRIOR"},
    {SDL_SCANCODE_PAGEDOWN, "NEXT"},
    {SDL_SCANCODE_LEFT, "LEFT"},
    {SDL_SCANCODE_UP, "UP"},
    {SDL_SCANCODE_RIGHT, "RIGHT"},
    {SDL_SCANCODE_DOWN, "DOWN"},
    {SDL_SCANCODE_SEMICOLON, "OEM_1"},
    {SDL_SCANCODE_EQUALS, "OEM_PLUS"},
    {SDL_SCANCODE_COMMA, "OEM_COMMA"},
    {SDL_SCANCODE_MINUS, "OEM_MINUS"},
    {SDL_SCANCODE_PERIOD, "OEM_PERIOD"},
    {SDL_SCANCODE_SLASH, "OEM_2"},
    {SDL_SCANCODE_GRAVE, "OEM_3"},
    {SDL_SCANCODE_LEFTBRACKET, "OEM_4"},
    {SDL_SCANCODE_BACKSLASH, "OEM_5"},
    {SDL_SCANCODE_RIGHTBRACKET, "OEM_6"},
    {SDL_SCANCODE_APOSTROPHE, "OEM_7"},
    {SDL_SCANCODE_NONUSBACKSLASH, "OEM_102"},
    {SDL_SCANCODE_AUDIOMUTE, "VOLUME_MUTE"},
    {SDL_SCANCODE_VOLUMEDOWN, "VOLUME_DOWN"},
    {SDL_SCANCODE_VOLUMEUP, "VOLUME_UP"},
    {SDL_SCANCODE_AUDIONEXT, "MEDIA_NEXT_TRACK"},
    {SDL_SCANCODE_AUDIOPREV, "MEDIA_PREV_TRACK"},
    {SDL_SCANCODE_AUDIOSTOP, "MEDIA_STOP"},
    {SDL_SCANCODE_AUDIOPLAY, "MEDIA_PLAY_PAUSE"},
};

}  // namespace

const std::vector<WindowsKey>& windowsKeys() {
    static const std::vector<WindowsKey> keys = [] {
        std::vector<WindowsKey> table;
        for (const NamedKey& named : namedKeys) table.push_back({named.sdl, findPhysicalKey(named.name)});
        return table;
    }();
    return keys;
}

const WindowsKey* windowsKeyFor(SDL_Scancode scancode) {
    for (const WindowsKey& key : windowsKeys()) {
        if (key.sdl == scancode) return &key;
    }
    return nullptr;
}

}  // namespace sim
