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

// The help strip, as the instructional-buttons movie lays out one row: at the
// bottom right of the screen on its translucent bar, slot 0 rightmost, each
// slot its glyphs left to right and then its label. A key cap is a white cap
// with its text; a pad icon a shape by button (a round face button, a wide
// bumper or trigger, a square D-pad arrow) with the button's name on it.
constexpr double stripRow = 0.042;     // of the screen's height
constexpr double stripBottom = 0.035;  // bar's gap to the screen's bottom
constexpr double stripRight = 0.015;   // of the screen's width, to the right edge

struct Glyph {
    std::string text;
    Colour fill{255, 255, 255, 255};
    Colour ink{0, 0, 0, 255};
    bool round = false;
};

Glyph glyphOf(const std::string& token) {
    Glyph glyph;
    if (token.size() > 2 && token[1] == '_' && (token[0] == 't' || token[0] == 'T' || token[0] == 'w')) {
        glyph.text = token.substr(2);
        return glyph;
    }
    const std::optional<PadButton> button = padButtonOfIcon(token);
    glyph.text = button ? padButtonName(*button) : token;
    glyph.ink = Colour{255, 255, 255, 255};
    glyph.fill = Colour{60, 60, 60, 255};
    if (!button) return glyph;
    switch (*button) {
        case PadButton::a:
            glyph.fill = Colour{60, 160, 60, 255};
            glyph.round = true;
            break;
        case PadButton::b:
            glyph.fill = Colour{190, 50, 50, 255};
            glyph.round = true;
            break;
        case PadButton::x:
            glyph.fill = Colour{50, 90, 200, 255};
            glyph.round = true;
            break;
        case PadButton::y:
            glyph.fill = Colour{200, 170, 40, 255};
            glyph.round = true;
            break;
        case PadButton::l3:
        case PadButton::r3:
            glyph.round = true;
            break;
        case PadButton::dpadUp:
            glyph.text = "UP";
            break;
        case PadButton::dpadDown:
            glyph.text = "DOWN";
            break;
        case PadButton::dpadLeft:
            glyph.text = "LEFT";
            break;
        case PadButton::dpadRight:
            glyph.text = "RIGHT";
            break;
        default:
            break;
    }
    return glyph;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

void fillDisc(SDL_Surface* surface, int cx, int cy, int radius, const Colour& colour) {
    for (int dy = -radius; dy < radius; ++dy) {
        const double y = dy + 0.5;
        const int half = static_cast<int>(std::lround(std::sqrt(std::max(0.0, radius * radius - y * y))));
        fill(surface, cx - half, cy + dy, cx + half, cy + dy + 1, colour);
    }
}

// The width a glyph takes at this row height.
int glyphWidth(TTF_Font* font, const Glyph& glyph, int cap) {
    if (glyph.round) return cap;
    return std::max(cap, textWidth(font, glyph.text) + cap / 2);
}

void drawGlyph(SDL_Surface* surface, TTF_Font* font, const Glyph& glyph, int left, int top, int cap) {
    const int width = glyphWidth(font, glyph, cap);
    if (glyph.round) {
        fillDisc(surface, left + cap / 2, top + cap / 2, cap / 2, glyph.fill);
    } else {
        fill(surface, left, top, left + width, top + cap, glyph.fill);
    }
    const int textLeft = left + (width - textWidth(font, glyph.text)) / 2;
    drawPlain(surface, font, glyph.text, glyph.ink, textLeft, top + (cap - TTF_FontHeight(font)) / 2);
}

void drawHelpStrip(SDL_Surface* surface, Fonts& fonts, const HelpStrip& strip) {
    if (strip.slots.empty()) return;
    const int w = surface->w, h = surface->h;
    const int row = std::max(8, static_cast<int>(std::lround(stripRow * h)));
    const int cap = row * 3 / 4;
    const int gap = row / 4;
    TTF_Font* font = fonts.forLineHeight(cap * 3 / 4);
    TTF_Font* labelFont = fonts.forLineHeight(cap);
    if (!font || !labelFont) return;

    // Right to left: slot 0 first.
    struct Placed {
        const HelpSlot* slot;
        std::vector<Glyph> glyphs;
        int width;
    };
    std::vector<Placed> placed;
    int total = gap;
    for (const HelpSlot& slot : strip.slots) {
        Placed one{&slot, {}, 0};
        for (const std::string& token : slot.glyphs) {
            one.glyphs.push_back(glyphOf(token));
            one.width += glyphWidth(font, one.glyphs.back(), cap) + gap / 2;
        }
        one.width += textWidth(labelFont, slot.text) + gap * 2;
        total += one.width;
        placed.push_back(std::move(one));
    }
    const int right = w - static_cast<int>(std::lround(stripRight * w));
    const int bottom = h - static_cast<int>(std::lround(stripBottom * h));
    const int top = bottom - row;
    fill(surface, right - total, top, right, bottom, strip.background);

    int x = right - gap;
    for (const Placed& one : placed) {
        int left = x - one.width + gap;
        const int capTop = top + (row - cap) / 2;
        for (const Glyph& glyph : one.glyphs) {
            drawGlyph(surface, font, glyph, left, capTop, cap);
            left += glyphWidth(font, glyph, cap) + gap / 2;
        }
        drawPlain(surface, labelFont, one.slot->text, Colour{255, 255, 255, 255}, left + gap / 2,
                  top + (row - TTF_FontHeight(labelFont)) / 2);
        x -= one.width;
    }
}

}  // namespace

void drawFrame(SDL_Surface* surface, Fonts& fonts, const FrameDrawing& frame) {
    for (const DrawnRect& rect : frame.rects) drawRect(surface, rect);
    for (const DrawnText& text : frame.texts) drawText(surface, fonts, text);
    for (const HelpStrip& strip : frame.helpStrips) drawHelpStrip(surface, fonts, strip);
}

}  // namespace sim
