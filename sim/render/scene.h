// The world behind the menu: a calm dusk over a city and a road, and the
// minimap's frame at the lower left, which the notification feed sits above.
// The same size always gives the same pixels.
#pragma once

#include <SDL.h>

namespace sim {

// The minimap's frame, in fractions of the screen.
constexpr float minimapLeft = 0.0155f;   // of the width
constexpr float minimapWidth = 0.14f;    // of the width
constexpr float minimapTop = 0.785f;     // of the height
constexpr float minimapBottom = 0.955f;  // of the height

// Paints the whole surface.
void paintScene(SDL_Surface* surface);

}  // namespace sim
