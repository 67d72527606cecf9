#include "sim/render/surface.h"

#include <algorithm>
#include <cmath>

namespace sim {

SurfacePtr makeSurface(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

Uint8 channel(std::int32_t value) { return static_cast<Uint8>(std::clamp(value, 0, 255)); }

int pixel(double coordinate, int size) {
    return static_cast<int>(std::lround(std::clamp(coordinate, -1.0, size + 1.0)));
}

void fill(SDL_Surface* surface, int x0, int y0, int x1, int y1, const Colour& colour) {
    x0 = std::clamp(x0, 0, surface->w);
    x1 = std::clamp(x1, 0, surface->w);
    y0 = std::clamp(y0, 0, surface->h);
    y1 = std::clamp(y1, 0, surface->h);
    if (x0 >= x1 || y0 >= y1) return;
    const Uint8 alpha = channel(colour.alpha);
    if (alpha == 0) return;
    const Uint8 red = channel(colour.red), green = channel(colour.green), blue = channel(colour.blue);
    if (alpha == 255) {
        SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
        SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, red, green, blue, 255));
        return;
    }
    auto mix = [alpha](Uint8 over, Uint8 under) {
        return static_cast<Uint8>((over * alpha + under * (255 - alpha) + 127) / 255);
    };
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = x0; x < x1; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            row[x] = SDL_MapRGBA(surface->format, mix(red, r), mix(green, g), mix(blue, b), 255);
        }
    }
}

Colour lerp(const Colour& from, const Colour& to, double t) {
    auto mix = [t](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(std::lround(a + (b - a) * t));
    };
    return Colour{mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue), 255};
}

}  // namespace sim
