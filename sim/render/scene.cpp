#include "sim/render/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sim/render/surface.h"

namespace sim {

namespace {

// Sky down to the horizon, then the ground.
constexpr float horizon = 0.6f;

void paintSky(SDL_Surface* surface, int horizonRow) {
    const int w = surface->w;
    const Colour skyTop{16, 22, 40, 255}, skyLow{64, 76, 104, 255};
    for (int y = 0; y < horizonRow; ++y) {
        fill(surface, 0, y, w, y + 1,
             lerp(skyTop, skyLow, horizonRow > 1 ? double(y) / (horizonRow - 1) : 0));
    }
}

// Blocks of fixed pseudo-random widths and heights, so every picture has the
// same scenery, and a few lit windows.
void paintSkyline(SDL_Surface* surface, int horizonRow) {
    const int w = surface->w, h = surface->h;
    std::uint32_t seed = 20260512u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    double left = 0;
    while (left < 1.0) {
        const double width = 0.02 + 0.045 * next();
        const double height = 0.04 + 0.2 * next();
        const std::int32_t shade = 26 + static_cast<std::int32_t>(10 * next());
        const Colour block{shade, shade + 4, shade + 14, 255};
        const int x0 = pixel(left * w, w), x1 = pixel((left + width) * w, w);
        const int top = pixel((horizon - height) * h, h);
        fill(surface, x0, top, x1, horizonRow, block);
        const int window = std::max(1, h / 270);
        for (int y = top + 3 * window; y + window < horizonRow; y += 3 * window) {
            for (int x = x0 + 2 * window; x + window < x1 - window; x += 3 * window) {
                if (next() < 0.12) fill(surface, x, y, x + window, y + window, Colour{178, 148, 84, 255});
            }
        }
        left += width + 0.004 * next();
    }
}

// The ground and a road running to the horizon, with its edge lines and
// centre dashes in perspective.
void paintRoad(SDL_Surface* surface, int horizonRow) {
    const int w = surface->w, h = surface->h;
    const Colour groundNear{50, 52, 58, 255}, groundFar{34, 36, 42, 255};
    const Colour roadNear{60, 62, 68, 255}, roadFar{44, 46, 52, 255};
    for (int y = horizonRow; y < h; ++y) {
        const double t = double(y - horizonRow + 1) / (h - horizonRow);
        fill(surface, 0, y, w, y + 1, lerp(groundFar, groundNear, t));
        const double centre = 0.5 * w, half = (0.01 + 0.5 * t) * w;
        fill(surface, pixel(centre - half, w), y, pixel(centre + half, w), y + 1, lerp(roadFar, roadNear, t));
        const double line = std::max(1.0, 0.004 * t * w);
        const Colour edge{132, 134, 138, 255};
        fill(surface, pixel(centre - half, w), y, pixel(centre - half + line, w), y + 1, edge);
        fill(surface, pixel(centre + half - line, w), y, pixel(centre + half, w), y + 1, edge);
        if (t > 0.02 && std::fmod(2.0 / t, 2.0) < 1.0) {
            fill(surface, pixel(centre - line / 2, w), y, pixel(centre + line / 2 + 1, w), y + 1,
                 Colour{196, 166, 82, 255});
        }
    }
}

void paintMinimap(SDL_Surface* surface) {
    const int w = surface->w, h = surface->h;
    const int mx0 = pixel(minimapLeft * w, w), mx1 = pixel((minimapLeft + minimapWidth) * w, w);
    const int my0 = pixel(minimapTop * h, h), my1 = pixel(minimapBottom * h, h);
    const int border = std::max(1, h / 540);
    fill(surface, mx0, my0, mx1, my1, Colour{70, 76, 86, 220});
    fill(surface, mx0 + border, my0 + border, mx1 - border, my1 - border, Colour{18, 24, 32, 210});
    const Colour street{58, 64, 78, 255};
    fill(surface, mx0 + border, (my0 + my1) / 2, mx1 - border, (my0 + my1) / 2 + 2 * border, street);
    fill(surface, (2 * mx0 + mx1) / 3, my0 + border, (2 * mx0 + mx1) / 3 + 2 * border, my1 - border, street);
}

}  // namespace

// Its colours are all muted and tinted, so none of them can be mistaken for a
// menu row's white, grey or black, nor for a colour code's green.
void paintScene(SDL_Surface* surface) {
    const int horizonRow = static_cast<int>(std::lround(horizon * surface->h));
    paintSky(surface, horizonRow);
    paintSkyline(surface, horizonRow);
    paintRoad(surface, horizonRow);
    paintMinimap(surface);
}

}  // namespace sim
