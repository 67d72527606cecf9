// The play window's keys (SDL's scancodes: where a key sits on the keyboard)
// as the keys of the simulated keyboard; what Windows sends for each is the
// keyboard's business (sim/host/windows_keyboard.h), so the window and a
// scenario's press and release send the same. Keys that Windows has no
// virtual-key code for are not in the table and never reach the plugin.
#pragma once

#include <SDL.h>

#include <vector>

#include "sim/host/physical_keys.h"

namespace sim {

struct WindowsKey {
    SDL_Scancode sdl;
    const PhysicalKey* key;
};

const std::vector<WindowsKey>& windowsKeys();

// The row for a scancode, or nullptr when Windows has no code for the key.
const WindowsKey* windowsKeyFor(SDL_Scancode scancode);

}  // namespace sim
