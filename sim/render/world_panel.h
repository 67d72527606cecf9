// The panel beside the screen: the world as the scenario's checks read it
// (where the player is, every field `expect vehicle` knows with a swatch of
// the vehicle's colour, the position, the vehicles, the clock), and in
// valtrane-sim play the last trace lines and the three action buttons.
#pragma once

#include <SDL.h>

#include "sim/render/fonts.h"
#include "sim/render/render.h"

namespace sim {

// Paints the layout's panel rectangle of the picture and nothing else.
void drawPanel(SDL_Surface* picture, Fonts& fonts, const PictureLayout& layout, const PanelContent& content);

// The panel's measures for a screen of the given height, in pixels: its
// width, the margin inside it, one line of text, one action button's height.
int panelWidth(int screenHeight);
int panelPadding(int screenHeight);
int panelLineHeight(int screenHeight);
int panelButtonHeight(int screenHeight);

}  // namespace sim
