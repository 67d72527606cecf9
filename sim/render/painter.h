// Paints pictures of one size again and again: the fonts stay open and the
// scene is painted once. valtrane-sim play paints one a frame; a screenshot
// is one painting written as a PNG.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "sim/render/fonts.h"
#include "sim/render/render.h"
#include "sim/render/surface.h"

namespace sim {

class Painter {
public:
    Painter() = default;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // For pictures of the screen size in options, with a panel beside it or not.
    bool open(const RenderOptions& options, bool withPanel, std::string& error);
    const PictureLayout& layout() const { return layout_; }

    // The picture, in a surface that stays the painter's (ARGB8888, the
    // layout's size), valid until the next paint.
    // The game's screens in states are painted with it (game_screens.h).
    SDL_Surface* paint(const FrameDrawing& frame, const std::vector<std::string>& notifications,
                       const PanelContent* panel, const GameStates& states = GameStates{});

private:
    TtfSession ttf_;  // outlives the fonts
    Fonts fonts_;
    PictureLayout layout_;
    SurfacePtr scene_;
    SurfacePtr picture_;
    SurfacePtr screen_;  // the picture's screen part, sharing its pixels
};

}  // namespace sim
