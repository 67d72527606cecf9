#include "sim/render/frame_drawing.h"

#include <algorithm>
#include <cmath>

#include "sim/render/colour_codes.h"
#include "sim/render/render.h"
#include "sim/render/surface.h"
#include "sim/render/text_wrap.h"

namespace sim {

namespace {

void drawRect(SDL_Surface* surface, const DrawnRect& rect) {
    const double cx = rect.centreX, cy = rect.centreY, rw = rect.width, rh = rect.height;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rw) || !std::isfinite(rh)) return;
    const int w = surface->w, h = surface->h;
    const double a = (cx - rw / 2) * w, b = (cx + rw / 2) * w;
    const double c = (cy - rh / 2) * h, d = (cy + rh / 2) * h;
    fill(surface, pixel(std::min(a, b), w), pixel(std::min(c, d), h), pixel(std::max(a, b), w),
         pixel(std::max(c, d), h), rect.colour);
}

// A line is lineHeightPerTextScale x scale of the screen tall, and a text
// wraps at the screen's right edge.
void drawText(SDL_Surface* surface, Fonts& fonts, const DrawnText& text) {
    const double x = text.x, y = text.y, scale = text.scale;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(scale) || scale <= 0) return;
    const int w = surface->w, h = surface->h;
    const int lineHeight = static_cast<int>(std::lround(std::min(scale * lineHeightPerTextScale, 1.0) * h));
    const int left = pixel(x * w, w), top = pixel(y * h, h);
    if (lineHeight < 1 || left >= w || top >= h) return;
    TTF_Font* font = fonts.forLineHeight(lineHeight);
    if (!font) return;
    const auto lines = layOut(font, parseGameText(text.text, text.colour), w - left);
    drawLines(surface, font, lines, left, top, lineHeight);
}

}  // namespace

void drawFrame(SDL_Surface* surface, Fonts& fonts, const FrameDrawing& frame) {
    for (const DrawnRect& rect : frame.rects) drawRect(surface, rect);
    for (const DrawnText& text : frame.texts) drawText(surface, fonts, text);
}

}  // namespace sim
