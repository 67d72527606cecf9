#include "sim/render/fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {

namespace {

// DejaVu Sans Condensed, as Debian's fonts-dejavu-core installs it. The
// condensed cut is close in width to the game's own condensed menu font, so
// captions take about the room they take in the game.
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

bool readable(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

}  // namespace

bool Fonts::open(const std::string& requested, std::string& error) {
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
        error = std::string("no font found: install fonts-dejavu-core (looked for ") + standInFontPath +
                " and DejaVu Sans)";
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

TTF_Font* Fonts::forLineHeight(int pixels) {
    const int points = std::max(1, static_cast<int>(std::lround(pixels / heightPerPoint_)));
    auto found = bySize_.find(points);
    if (found != bySize_.end()) return found->second.get();
    FontPtr font(TTF_OpenFont(path_.c_str(), points));
    TTF_Font* raw = font.get();
    if (font) bySize_.emplace(points, std::move(font));
    return raw;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

}  // namespace sim
