// The game's own screens over the world: black when faded out, a cutscene's
// letterbox, the switch's sky, wasted and busted, a warning box, the loading
// screen and the pause menu. The pause menu hides every script drawing, the
// menu's rows and the feed alike; the others leave them to be drawn above.
#pragma once

#include <SDL.h>

#include "sim/game/game.h"
#include "sim/render/fonts.h"

namespace sim {

// Paints what lies between the world and the script drawing.
void paintUnderScripts(SDL_Surface* screen, Fonts& fonts, const GameStates& states);
// Paints the screens that cover the script drawing too (the warning box, the
// loading screen, the pause menu).
void paintOverScripts(SDL_Surface* screen, Fonts& fonts, const GameStates& states);
// Whether the script drawing is shown at all.
inline bool scriptDrawingShown(const GameStates& states) { return !states.pauseMenu; }

}  // namespace sim
