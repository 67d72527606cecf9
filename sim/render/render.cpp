#include "sim/render/render.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

#include "sim/render/colour_codes.h"

namespace sim {

namespace {

// The stand-in for the game's font: DejaVu Sans Condensed, as Debian's
// fonts-dejavu-core installs it. The condensed cut is close in width to the
// game's own condensed menu font, so captions take about the room they take in
// the game.
constexpr const char* standInFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";

// Where other systems keep the same font, and last DejaVu Sans, which every
// DejaVu install has: the same letters, a little wider.
constexpr const char* fallbackFontPaths[] = {
    "/usr/share/fonts/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/TTF/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

constexpr int maxOutputSide = 16384;

// The notification feed, in fractions of the output: boxes stacked upwards
// from just above the minimap, newest at the bottom, as the game shows them.
constexpr int feedShown = 5;
constexpr float feedLeft = 0.0155f;      // of the width, aligned with the minimap
constexpr float feedWidth = 0.14f;       // of the width, the minimap's width
constexpr float feedBottom = 0.77f;      // of the height, the minimap's top less a gap
constexpr float feedGap = 0.005f;        // of the height, between two boxes
constexpr float feedPadding = 0.008f;    // of the height, around the text in a box
constexpr float feedTextScale = 0.35f;   // the game's text scale of the feed
const Colour feedBox{10, 10, 10, 190};   // dark and translucent: the scene shows through

// The minimap's frame, under the feed.
constexpr float minimapTop = 0.785f;
constexpr float minimapBottom = 0.955f;

// The scene behind everything: sky down to the horizon, then the ground.
constexpr float horizon = 0.6f;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// SDL_ttf counts its users, so a renderer that starts and stops it does not
// disturb anyone else in the process who uses it too.
class TtfSession {
public:
    TtfSession() : ok_(TTF_Init() == 0) {}
    ~TtfSession() {
        if (ok_) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

bool readable(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// The stand-in font at the sizes the picture needs. Sizes are chosen by line
// height in pixels, which is how the game's text scale is defined.
class Fonts {
public:
    bool open(const std::string& requested, std::string& error) {
        if (!requested.empty()) {
            path_ = requested;
        } else if (readable(standInFontPath)) {
            path_ = standInFontPath;
        } else {
            for (const char* candidate : fallbackFontPaths) {
                if (readable(candidate)) {
                    path_ = candidate;
                    break;
                }
            }
        }
        if (path_.empty()) {
            error = std::string("no font found: install fonts-dejavu-core (looked for ") +
                    standInFontPath + " and DejaVu Sans)";
            return false;
        }
        constexpr int referenceSize = 100;
        FontPtr reference(TTF_OpenFont(path_.c_str(), referenceSize));
        if (!reference) {
            error = "cannot open font " + path_ + ": " + TTF_GetError();
            return false;
        }
        heightPerPoint_ = static_cast<double>(TTF_FontHeight(reference.get())) / referenceSize;
        if (heightPerPoint_ <= 0) {
            error = "font " + path_ + " has no line height";
            return false;
        }
        return true;
    }

    // nullptr when the font cannot be opened at that size; the text is then
    // left out rather than failing the whole picture.
    TTF_Font* forLineHeight(int pixels) {
        const int points = std::max(1, static_cast<int>(std::lround(pixels / heightPerPoint_)));
        auto found = bySize_.find(points);
        if (found != bySize_.end()) return found->second.get();
        FontPtr font(TTF_OpenFont(path_.c_str(), points));
        TTF_Font* raw = font.get();
        if (font) bySize_.emplace(points, std::move(font));
        return raw;
    }

private:
    std::string path_;
    double heightPerPoint_ = 0;
    std::map<int, FontPtr> bySize_;
};

Uint8 channel(std::int32_t value) { return static_cast<Uint8>(std::clamp(value, 0, 255)); }

// A position in pixels from a coordinate that may lie far off the surface.
int pixel(double coordinate, int size) {
    return static_cast<int>(std::lround(std::clamp(coordinate, -1.0, size + 1.0)));
}

// Fills [x0, x1) x [y0, y1), blending by the colour's alpha as the game does
// for translucent rectangles.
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

// A calm dusk over a city and a road: it reads as the game's world behind the
// menu without pretending to be a real scene. Its colours are all muted and
// tinted, so none of them can be mistaken for a menu row's white, grey or
// black, nor for a colour code's green.
void paintScene(SDL_Surface* surface) {
    const int w = surface->w, h = surface->h;
    const int horizonRow = static_cast<int>(std::lround(horizon * h));

    const Colour skyTop{16, 22, 40, 255}, skyLow{64, 76, 104, 255};
    for (int y = 0; y < horizonRow; ++y) {
        fill(surface, 0, y, w, y + 1, lerp(skyTop, skyLow, horizonRow > 1 ? double(y) / (horizonRow - 1) : 0));
    }

    // The city's skyline: blocks of fixed pseudo-random widths and heights, so
    // every picture has the same scenery, and a few lit windows.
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

    // The ground and a road running to the horizon, with its edge lines and
    // centre dashes in perspective.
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

    // The minimap's frame at the lower left, which the feed sits above.
    const int mx0 = pixel(feedLeft * w, w), mx1 = pixel((feedLeft + feedWidth) * w, w);
    const int my0 = pixel(minimapTop * h, h), my1 = pixel(minimapBottom * h, h);
    const int border = std::max(1, h / 540);
    fill(surface, mx0, my0, mx1, my1, Colour{70, 76, 86, 220});
    fill(surface, mx0 + border, my0 + border, mx1 - border, my1 - border, Colour{18, 24, 32, 210});
    const Colour street{58, 64, 78, 255};
    fill(surface, mx0 + border, (my0 + my1) / 2, mx1 - border, (my0 + my1) / 2 + 2 * border, street);
    fill(surface, (2 * mx0 + mx1) / 3, my0 + border, (2 * mx0 + mx1) / 3 + 2 * border, my1 - border, street);
}

int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Characters of one colour placed on a line, x from the line's left.
struct Piece {
    std::string text;
    Colour colour{};
    int x = 0;
};
using PlacedLine = std::vector<Piece>;

// Places a text's lines, wrapping at word boundaries at maxWidth as the game
// wraps at its wrap edge; a word too long for a line of its own is broken
// between characters.
std::vector<PlacedLine> layOut(TTF_Font* font, const std::vector<TextLine>& text, int maxWidth) {
    std::vector<PlacedLine> placed;
    for (const TextLine& line : text) {
        placed.emplace_back();
        int x = 0;
        bool lineStart = true;  // spaces at the start of a text's own line are kept

        // The line as words (runs of non-space characters, possibly in several
        // colours) and the spaces before each.
        struct Word {
            std::string spaces;
            std::vector<TextRun> parts;
        };
        std::vector<Word> words(1);
        for (const TextRun& run : line) {
            std::size_t i = 0;
            while (i < run.text.size()) {
                if (run.text[i] == ' ') {
                    if (!words.back().parts.empty()) words.emplace_back();
                    words.back().spaces += ' ';
                    ++i;
                    continue;
                }
                std::size_t end = run.text.find(' ', i);
                if (end == std::string::npos) end = run.text.size();
                words.back().parts.push_back(TextRun{run.text.substr(i, end - i), run.colour});
                i = end;
            }
        }

        for (const Word& word : words) {
            if (word.parts.empty()) continue;  // trailing spaces take no room
            int wordWidth = 0;
            for (const TextRun& part : word.parts) wordWidth += textWidth(font, part.text);
            int spaceWidth = (x > 0 || lineStart) ? textWidth(font, word.spaces) : 0;
            if (x > 0 && x + spaceWidth + wordWidth > maxWidth) {
                placed.emplace_back();
                x = 0;
                spaceWidth = 0;
            }
            x += spaceWidth;
            lineStart = false;
            if (x + wordWidth <= maxWidth) {
                for (const TextRun& part : word.parts) {
                    placed.back().push_back(Piece{part.text, part.colour, x});
                    x += textWidth(font, part.text);
                }
                continue;
            }
            for (const TextRun& part : word.parts) {
                std::string chunk;
                std::size_t i = 0;
                while (i < part.text.size()) {
                    std::size_t end = i + 1;  // one UTF-8 character
                    while (end < part.text.size() && (static_cast<unsigned char>(part.text[end]) & 0xC0) == 0x80) ++end;
                    const std::string character = part.text.substr(i, end - i);
                    if (x + textWidth(font, chunk + character) > maxWidth && (x > 0 || !chunk.empty())) {
                        if (!chunk.empty()) placed.back().push_back(Piece{chunk, part.colour, x});
                        placed.emplace_back();
                        x = 0;
                        chunk = character;
                    } else {
                        chunk += character;
                    }
                    i = end;
                }
                if (!chunk.empty()) {
                    placed.back().push_back(Piece{chunk, part.colour, x});
                    x += textWidth(font, chunk);
                }
            }
        }
    }
    return placed;
}

void drawPiece(SDL_Surface* surface, TTF_Font* font, const Piece& piece, int x, int y) {
    const SDL_Color colour{channel(piece.colour.red), channel(piece.colour.green), channel(piece.colour.blue), 255};
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, piece.text.c_str(), colour));
    if (!glyphs) return;  // nothing visible to draw (e.g. zero width)
    SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(glyphs.get(), channel(piece.colour.alpha));
    SDL_Rect where{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs.get(), nullptr, surface, &where);
}

void drawLines(SDL_Surface* surface, TTF_Font* font, const std::vector<PlacedLine>& lines, int left,
               int top, int lineHeight) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const Piece& piece : lines[i]) {
            drawPiece(surface, font, piece, left + piece.x, top + static_cast<int>(i) * lineHeight);
        }
    }
}

void drawRect(SDL_Surface* surface, const DrawnRect& rect) {
    const double cx = rect.centreX, cy = rect.centreY, rw = rect.width, rh = rect.height;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(rw) || !std::isfinite(rh)) return;
    const int w = surface->w, h = surface->h;
    const double a = (cx - rw / 2) * w, b = (cx + rw / 2) * w;
    const double c = (cy - rh / 2) * h, d = (cy + rh / 2) * h;
    fill(surface, pixel(std::min(a, b), w), pixel(std::min(c, d), h), pixel(std::max(a, b), w),
         pixel(std::max(c, d), h), rect.colour);
}

// A text as the game places it: (x, y) is the top left of its first line, a
// line is lineHeightPerTextScale x scale of the screen tall, and it wraps at
// the screen's right edge.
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

void drawFeed(SDL_Surface* surface, Fonts& fonts, const std::vector<std::string>& notifications) {
    if (notifications.empty()) return;
    const int w = surface->w, h = surface->h;
    const int lineHeight = std::max(1, static_cast<int>(std::lround(feedTextScale * lineHeightPerTextScale * h)));
    TTF_Font* font = fonts.forLineHeight(lineHeight);
    if (!font) return;
    const int left = pixel(feedLeft * w, w);
    const int right = pixel((feedLeft + feedWidth) * w, w);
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

}  // namespace

bool renderScreenshot(const FrameDrawing& frame, const std::vector<std::string>& notifications,
                      const std::string& pngPath, const RenderOptions& options, std::string& error) {
    if (options.width < 1 || options.height < 1 || options.width > maxOutputSide ||
        options.height > maxOutputSide) {
        error = "picture size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                " is not between 1 and " + std::to_string(maxOutputSide) + " each way";
        return false;
    }
    TtfSession ttf;
    if (!ttf.ok()) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    Fonts fonts;  // closed before the session ends
    if (!fonts.open(options.fontPath, error)) return false;

    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = std::string("cannot make a picture surface: ") + SDL_GetError();
        return false;
    }

    paintScene(surface.get());
    // The game submits a row's text before its rectangle, yet shows the text on
    // top: its text layer lies above its rectangles. So all rectangles first,
    // then all texts, each in the order drawn.
    for (const DrawnRect& rect : frame.rects) drawRect(surface.get(), rect);
    for (const DrawnText& text : frame.texts) drawText(surface.get(), fonts, text);
    drawFeed(surface.get(), fonts, notifications);

    if (IMG_SavePNG(surface.get(), pngPath.c_str()) != 0) {
        error = "cannot write " + pngPath + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace sim
