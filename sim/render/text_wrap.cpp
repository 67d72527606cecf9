#include "sim/render/text_wrap.h"

#include "sim/render/fonts.h"
#include "sim/render/surface.h"

namespace sim {

namespace {

// The line as words (runs of non-space characters, possibly in several
// colours) and the spaces before each.
struct Word {
    std::string spaces;
    std::vector<TextRun> parts;
};

std::vector<Word> wordsOf(const TextLine& line) {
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
    return words;
}

// A word wider than a line: broken between UTF-8 characters, starting on the
// current line where it fits.
void breakWord(TTF_Font* font, const Word& word, int maxWidth, std::vector<PlacedLine>& placed, int& x) {
    for (const TextRun& part : word.parts) {
        std::string chunk;
        std::size_t i = 0;
        while (i < part.text.size()) {
            std::size_t end = i + 1;
            while (end < part.text.size() && (static_cast<unsigned char>(part.text[end]) & 0xC0) == 0x80)
                ++end;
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

}  // namespace

std::vector<PlacedLine> layOut(TTF_Font* font, const std::vector<TextLine>& text, int maxWidth) {
    std::vector<PlacedLine> placed;
    for (const TextLine& line : text) {
        placed.emplace_back();
        int x = 0;
        bool lineStart = true;
        for (const Word& word : wordsOf(line)) {
            if (word.parts.empty()) continue;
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
            } else {
                breakWord(font, word, maxWidth, placed, x);
            }
        }
    }
    return placed;
}

void drawPlain(SDL_Surface* surface, TTF_Font* font, const std::string& text, const Colour& colour, int x,
               int y) {
    if (text.empty()) return;
    const SDL_Color ink{channel(colour.red), channel(colour.green), channel(colour.blue), 255};
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, text.c_str(), ink));
    if (!glyphs) return;  // nothing visible to draw (e.g. zero width)
    SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(glyphs.get(), channel(colour.alpha));
    SDL_Rect where{x, y, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs.get(), nullptr, surface, &where);
}

void drawLines(SDL_Surface* surface, TTF_Font* font, const std::vector<PlacedLine>& lines, int left, int top,
               int lineHeight) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const Piece& piece : lines[i]) {
            drawPlain(surface, font, piece.text, piece.colour, left + piece.x,
                      top + static_cast<int>(i) * lineHeight);
        }
    }
}

}  // namespace sim
