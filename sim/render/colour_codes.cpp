#include "sim/render/colour_codes.h"

#include <cstddef>

namespace sim {

namespace {

Colour rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    Colour colour;
    colour.red = red;
    colour.green = green;
    colour.blue = blue;
    return colour;
}

bool isCodeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool sameColour(const Colour& a, const Colour& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Appends characters to the line's last run when it has the same colour, so
// that a dropped code or a repeated colour does not split a word in two.
void append(TextLine& line, const std::string& characters, const Colour& colour) {
    if (characters.empty()) return;
    if (!line.empty() && sameColour(line.back().colour, colour)) {
        line.back().text += characters;
    } else {
        line.push_back(TextRun{characters, colour});
    }
}

}  // namespace

Colour hudRed() { return rgb(224, 50, 50); }
Colour hudGreen() { return rgb(114, 204, 114); }
Colour hudBlue() { return rgb(93, 182, 229); }
Colour hudYellow() { return rgb(240, 200, 80); }
Colour hudOrange() { return rgb(234, 142, 80); }
Colour hudWhite() { return rgb(240, 240, 240); }

std::vector<TextLine> parseGameText(const std::string& text, const Colour& standard) {
    std::vector<TextLine> lines(1);
    Colour colour = standard;
    std::string pending;

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '~') {
            std::size_t end = i + 1;
            while (end < text.size() && isCodeCharacter(text[end])) ++end;
            if (end > i + 1 && end < text.size() && text[end] == '~') {
                append(lines.back(), pending, colour);
                pending.clear();
                const std::string code = text.substr(i + 1, end - i - 1);
                Colour next = colour;
                bool isColour = true;
                if (code == "r")
                    next = hudRed();
                else if (code == "g")
                    next = hudGreen();
                else if (code == "b")
                    next = hudBlue();
                else if (code == "y")
                    next = hudYellow();
                else if (code == "o")
                    next = hudOrange();
                else if (code == "w")
                    next = hudWhite();
                else if (code == "s")
                    next = standard;
                else
                    isColour = false;
                if (isColour) {
                    next.alpha = standard.alpha;
                    colour = next;
                } else if (code == "n") {
                    lines.emplace_back();
                }
                i = end + 1;
                continue;
            }
        }
        pending += text[i];
        ++i;
    }
    append(lines.back(), pending, colour);
    return lines;
}

}  // namespace sim
