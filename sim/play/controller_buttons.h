// The pad's buttons as SDL's game controller mapping names them: whatever
// controller is connected, SDL reports it as this one layout.
#pragma once

#include <SDL.h>

#include <optional>

#include "sim/game/pad_buttons.h"

namespace sim {

// A trigger counts as pressed past half-way and as released back under it.
constexpr Sint16 triggerPressedAbove = 16383;

std::optional<PadButton> padButtonFor(SDL_GameControllerButton button);
// The two triggers; nothing for the sticks' axes.
std::optional<PadButton> padTriggerFor(SDL_GameControllerAxis axis);

}  // namespace sim
