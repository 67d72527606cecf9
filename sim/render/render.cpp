#include "sim/render/render.h"

#include <SDL_image.h>

#include "sim/render/painter.h"
#include "sim/render/world_panel.h"

namespace sim {

const char* panelActionCaption(PanelAction action) {
    switch (action) {
        case PanelAction::getIn: return "get in";
        case PanelAction::getOut: return "get out";
        case PanelAction::damage: return "damage";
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
    // The buttons side by side along the panel's foot.
    const int pad = panelPadding(screenHeight);
    const int buttonWidth = (layout.panel.w - (panelActionCount + 1) * pad) / panelActionCount;
    const int buttonHeight = panelButtonHeight(screenHeight);
    for (int i = 0; i < panelActionCount; ++i) {
        layout.actions[i] = PixelRect{layout.panel.x + pad + i * (buttonWidth + pad),
                                      screenHeight - pad - buttonHeight, buttonWidth, buttonHeight};
    }
    return layout;
}

bool renderScreenshot(const FrameDrawing& frame, const std::vector<std::string>& notifications,
                      const PanelContent* panel, const std::string& pngPath,
                      const RenderOptions& options, std::string& error) {
    Painter painter;
    if (!painter.open(options, panel != nullptr, error)) return false;
    SDL_Surface* picture = painter.paint(frame, notifications, panel);
    if (IMG_SavePNG(picture, pngPath.c_str()) != 0) {
        error = "cannot write " + pngPath + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace sim
