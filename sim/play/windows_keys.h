// The one table from the keys of the play window (SDL's scancodes: where a key
// sits on the keyboard) to what Windows tells a keyboard handler about the
// same key: its virtual-key code, its scan code and whether it is an extended
// key. Keys that Windows has no virtual-key code for are not in the table and
// never reach the plugin.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sim {

struct WindowsKey {
    SDL_Scancode sdl;
    std::uint32_t virtualKey;
    std::uint8_t scanCode;  // set 1, without the E0 prefix
    bool extended;          // the E0 prefix: the right-hand Ctrl and Alt, the arrows' own block, ...
};

const std::vector<WindowsKey>& windowsKeys();

// The row for a scancode, or nullptr when Windows has no code for the key.
const WindowsKey* windowsKeyFor(SDL_Scancode scancode);

}  // namespace sim
