#include "sim/render/painter.h"

#include "sim/render/feed.h"
#include "sim/render/frame_drawing.h"
#include "sim/render/game_screens.h"
#include "sim/render/scene.h"
#include "sim/render/world_panel.h"

namespace sim {

bool Painter::open(const RenderOptions& options, bool withPanel, std::string& error) {
    if (options.width < 1 || options.height < 1 || options.width > maxScreenSide ||
        options.height > maxScreenSide) {
        error = "picture size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                " is not between 1 and " + std::to_string(maxScreenSide) + " each way";
        return false;
    }
    if (!ttf_.ok()) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    if (!fonts_.open(options.fontPath, error)) return false;

    layout_ = layOutPicture(options.width, options.height, withPanel);
    scene_ = makeSurface(options.width, options.height);
    picture_ = makeSurface(layout_.width, layout_.height);
    if (!scene_ || !picture_) {
        error = std::string("cannot make a picture surface: ") + SDL_GetError();
        return false;
    }
    // The screen is drawn in its own fractions: a surface of its size over
    // the picture's own pixels.
    screen_.reset(SDL_CreateRGBSurfaceWithFormatFrom(picture_->pixels, options.width, options.height, 32,
                                                     picture_->pitch, SDL_PIXELFORMAT_ARGB8888));
    if (!screen_) {
        error = std::string("cannot make a picture surface: ") + SDL_GetError();
        return false;
    }
    paintScene(scene_.get());
    SDL_SetSurfaceBlendMode(scene_.get(), SDL_BLENDMODE_NONE);
    return true;
}

SDL_Surface* Painter::paint(const FrameDrawing& frame, const std::vector<std::string>& notifications,
                            const PanelContent* panel, const GameStates& states) {
    SDL_BlitSurface(scene_.get(), nullptr, screen_.get(), nullptr);
    paintUnderScripts(screen_.get(), fonts_, states);
    if (scriptDrawingShown(states)) {
        drawFrame(screen_.get(), fonts_, frame);
        drawFeed(screen_.get(), fonts_, notifications);
    }
    paintOverScripts(screen_.get(), fonts_, states);
    if (panel != nullptr) drawPanel(picture_.get(), fonts_, layout_, *panel);
    return picture_.get();
}

}  // namespace sim
