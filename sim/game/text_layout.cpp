#include "sim/game/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sim {

namespace {

// Characters that show: a code between two tildes shows nothing.
std::size_t visibleCharacters(std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < part.size(); ++at) {
        if (part[at] == '~') {
            const std::size_t close = part.find('~', at + 1);
            if (close != std::string_view::npos) {
                at = close;
                continue;
            }
        }
        ++count;
    }
    return count;
}

// Whole characters fill a line from x to the right edge; at least one fits,
// however far right the text starts.
std::int32_t partLines(std::string_view part, float scale, float x, float aspect) {
    const std::size_t characters = visibleCharacters(part);
    const double characterWidth =
        static_cast<double>(scale) * characterWidthAtScaleOne / static_cast<double>(aspect);
    if (characters == 0 || !(characterWidth > 0.0)) return 1;
    const double fitting = std::floor((1.0 - static_cast<double>(x)) / characterWidth);
    // A position that is not a number counts as the far right.
    const std::size_t perLine = fitting >= static_cast<double>(characters)
                                    ? characters
                                    : (fitting >= 1.0 ? static_cast<std::size_t>(fitting) : 1);
    return static_cast<std::int32_t>((characters + perLine - 1) / perLine);
}

}  // namespace

// The parts are views into the text: the menu measures every caption in every
// frame, and copies of the longer ones would each take memory.
std::int32_t textLineCount(const std::string& text, float scale, float x, float aspect) {
    constexpr std::string_view lineBreak = "~n~";
    const std::string_view whole = text;
    std::int32_t lines = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = whole.find(lineBreak, start);
        if (found == std::string_view::npos) break;
        lines += partLines(whole.substr(start, found - start), scale, x, aspect);
        start = found + lineBreak.size();
    }
    return lines + partLines(whole.substr(start), scale, x, aspect);
}

float textLineHeight(float scale) { return scale * lineHeightAtScaleOne; }

}  // namespace sim
