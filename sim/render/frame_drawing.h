// What the plugin drew in a frame (its rectangles and texts, in screen
// fractions) painted onto a picture of the screen.
#pragma once

#include <SDL.h>

#include "sim/game/game.h"
#include "sim/render/fonts.h"

namespace sim {

// The game submits a row's text before its rectangle, yet shows the text on
// top: its text layer lies above its rectangles. So all rectangles first,
// then all texts, each in the order drawn. A text's (x, y) is the top left of
// its first line, and every font number is shown in the one stand-in font.
// Scaleform movies draw above both: the help strip at the bottom right, from
// what its movie was told.
void drawFrame(SDL_Surface* surface, Fonts& fonts, const FrameDrawing& frame);

}  // namespace sim
