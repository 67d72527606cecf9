// The notification feed: the last few notifications in dark translucent
// boxes stacked upwards from just above the minimap, newest at the bottom, as
// the game shows them.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "sim/render/fonts.h"

namespace sim {

constexpr int feedShown = 5;

// notifications: oldest first.
void drawFeed(SDL_Surface* surface, Fonts& fonts, const std::vector<std::string>& notifications);

}  // namespace sim
