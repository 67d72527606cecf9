// Filling a picture in memory: the few pixel operations every part of a
// picture is drawn with. Surfaces are 32-bit ARGB.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "sim/game/game.h"

namespace sim {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A new ARGB8888 surface, or nullptr (SDL_GetError says why).
SurfacePtr makeSurface(int width, int height);

Uint8 channel(std::int32_t value);  // clamped to 0-255

// A position in pixels from a coordinate that may lie far off the surface.
int pixel(double coordinate, int size);

// Fills [x0, x1) x [y0, y1), clipped to the surface, blending by the colour's
// alpha as the game does for translucent rectangles.
void fill(SDL_Surface* surface, int x0, int y0, int x1, int y1, const Colour& colour);

// The colour a fraction t of the way from one colour to another, opaque.
Colour lerp(const Colour& from, const Colour& to, double t);

}  // namespace sim
