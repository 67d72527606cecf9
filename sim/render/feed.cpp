#include "sim/render/feed.h"

#include <algorithm>
#include <cmath>

#include "sim/render/render.h"
#include "sim/render/scene.h"
#include "sim/render/surface.h"
#include "sim/render/text_wrap.h"

namespace sim {

namespace {

// In fractions of the screen: as wide as the minimap and aligned with it.
constexpr float feedBottom = 0.77f;     // of the height, the minimap's top less a gap
constexpr float feedGap = 0.005f;       // of the height, between two boxes
constexpr float feedPadding = 0.008f;   // of the height, around the text in a box
constexpr float feedTextScale = 0.35f;  // the game's text scale of the feed
const Colour feedBox{10, 10, 10, 190};  // dark and translucent: the scene shows through

}  // namespace

void drawFeed(SDL_Surface* surface, Fonts& fonts, const std::vector<std::string>& notifications) {
    if (notifications.empty()) return;
    const int w = surface->w, h = surface->h;
    const int lineHeight =
        std::max(1, static_cast<int>(std::lround(feedTextScale * lineHeightPerTextScale * h)));
    TTF_Font* font = fonts.forLineHeight(lineHeight);
    if (!font) return;
    const int left = pixel(minimapLeft * w, w);
    const int right = pixel((minimapLeft + minimapWidth) * w, w);
    const int padding = std::max(1, static_cast<int>(std::lround(feedPadding * h)));
    const int gap = std::max(1, static_cast<int>(std::lround(feedGap * h)));
    const int innerWidth = std::max(1, right - left - 2 * padding);

    int bottom = pixel(feedBottom * h, h);
    const std::size_t first = notifications.size() > feedShown ? notifications.size() - feedShown : 0;
    for (std::size_t i = notifications.size(); i-- > first;) {
        const auto lines = layOut(font, parseGameText(notifications[i], hudWhite()), innerWidth);
        const int top = bottom - static_cast<int>(lines.size()) * lineHeight - 2 * padding;
        fill(surface, left, top, right, bottom, feedBox);
        drawLines(surface, font, lines, left + padding, top + padding, lineHeight);
        bottom = top - gap;
    }
}

}  // namespace sim
