#include "sim/render/render.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "sim/render/painter.h"
#include "sim/render/world_panel.h"

namespace sim {

const char* panelActionCaption(PanelAction action) {
    switch (action) {
        case PanelAction::getIn:
            return "get in";
        case PanelAction::getOut:
            return "get out";
        case PanelAction::damage:
            return "damage";
        case PanelAction::engineBroken:
            return "engine 0";
        case PanelAction::drown:
            return "drown";
        case PanelAction::pauseMenu:
            return "pause";
        case PanelAction::loadingScreen:
            return "loading";
        case PanelAction::warningMessage:
            return "warning";
        case PanelAction::fade:
            return "fade";
        case PanelAction::cutscene:
            return "cutscene";
        case PanelAction::switchCharacter:
            return "switch";
        case PanelAction::wasted:
            return "wasted";
        case PanelAction::busted:
            return "busted";
        case PanelAction::respawn:
            return "respawn";
        case PanelAction::gameReload:
            return "reload";
        case PanelAction::devReload:
            return "Ctrl+R";
    }
    return "";
}

PictureLayout layOutPicture(int screenWidth, int screenHeight, bool withPanel) {
    PictureLayout layout;
    layout.screen = PixelRect{0, 0, screenWidth, screenHeight};
    layout.width = screenWidth;
    layout.height = screenHeight;
    if (!withPanel) return layout;
    layout.panel = PixelRect{screenWidth, 0, panelWidth(screenHeight), screenHeight};
    layout.width += layout.panel.w;
    // The buttons in rows along the panel's foot, the first row highest.
    const int pad = panelPadding(screenHeight);
    const int perRow = panelActionsPerRow;
    const int rows = (panelActionCount + perRow - 1) / perRow;
    const int buttonWidth = (layout.panel.w - (perRow + 1) * pad) / perRow;
    const int buttonHeight = panelButtonHeight(screenHeight);
    for (int i = 0; i < panelActionCount; ++i) {
        const int row = i / perRow, column = i % perRow;
        layout.actions[i] =
            PixelRect{layout.panel.x + pad + column * (buttonWidth + pad),
                      screenHeight - (rows - row) * (buttonHeight + pad), buttonWidth, buttonHeight};
    }
    return layout;
}

RenderOptions shapedLikeScreen(const RenderOptions& options, const Game& game) {
    RenderOptions shaped = options;
    const long width =
        std::lround(static_cast<double>(options.height) * game.screenWidth() / game.screenHeight());
    shaped.width = static_cast<int>(std::clamp<long>(width, 1, maxScreenSide));
    return shaped;
}

bool renderScreenshot(const FrameDrawing& frame, const std::vector<std::string>& notifications,
                      const PanelContent* panel, const std::string& pngPath, const RenderOptions& options,
                      std::string& error, const GameStates& states) {
    Painter painter;
    if (!painter.open(options, panel != nullptr, error)) return false;
    SDL_Surface* picture = painter.paint(frame, notifications, panel, states);
    if (IMG_SavePNG(picture, pngPath.c_str()) != 0) {
        error = "cannot write " + pngPath + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace sim
