// Texts laid out on lines as the game lays them out: coloured runs (the
// game's colour codes already taken out) wrapped at word boundaries.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "sim/render/colour_codes.h"

namespace sim {

// Characters of one colour placed on a line, x from the line's left.
struct Piece {
    std::string text;
    Colour colour{};
    int x = 0;
};
using PlacedLine = std::vector<Piece>;

// Places a text's lines, wrapping at word boundaries at maxWidth as the game
// wraps at its wrap edge; a word too long for a line of its own is broken
// between characters. Spaces at the start of a text's own line are kept,
// spaces at a line's end take no room.
std::vector<PlacedLine> layOut(TTF_Font* font, const std::vector<TextLine>& text, int maxWidth);

// Draws placed lines with their first line's top left at (left, top).
void drawLines(SDL_Surface* surface, TTF_Font* font, const std::vector<PlacedLine>& lines, int left, int top,
               int lineHeight);

// Draws one line of one colour at (x, y), unwrapped (what falls off the
// surface or its clip rectangle is cut).
void drawPlain(SDL_Surface* surface, TTF_Font* font, const std::string& text, const Colour& colour, int x,
               int y);

}  // namespace sim
