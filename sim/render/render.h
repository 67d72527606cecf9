// Pictures of what the game would show at a frame: the menu's rectangles and
// texts as the plugin drew them in the last frame and the notification feed,
// and beside that screen a panel with the world as the scenario's checks read
// it. Everything is drawn into a surface in memory; a PNG needs no window
// and no display.
#pragma once

#include <string>
#include <vector>

#include "sim/game/game.h"
#include "sim/game/text_layout.h"
#include "sim/scenario/world_view.h"

namespace sim {

struct RenderOptions {
    // The screen's size in pixels. The drawing is in screen fractions, so any
    // size of one shape shows the same picture; 1 to 16384 each way. The
    // panel, when there is one, adds half the height to the width.
    int width = 1920;
    int height = 1080;
    // A TrueType font to stand in for the game's; empty: DejaVu Sans Condensed
    // from the system (see fonts.cpp for the places searched).
    std::string fontPath;
};

// How tall one line of text is, as a fraction of the screen height, per unit
// of the game's text scale: a scale-0.35 line is 0.021 of the screen (23 px at
// 1080 lines). It is the line height the simulated game reports to the plugin,
// so a row that the plugin sizes for n lines holds the n drawn lines.
constexpr float lineHeightPerTextScale = lineHeightAtScaleOne;  // the game's own line model

// What a player meets in the world without a key of the plugin's, as the panel
// of valtrane-sim play offers it, each the scenario command of its caption:
// the vehicle (get in, get out, damage, the engine broken, drowned), the
// game's screens and the player's state, and the reloads (the game loading a
// save, Script Hook V's developer reload with Ctrl+R). A screen's button opens
// it, or closes it when it is up; switch starts a switch, or ends the one
// running.
enum class PanelAction {
    getIn,
    getOut,
    damage,
    engineBroken,
    drown,
    pauseMenu,
    loadingScreen,
    warningMessage,
    fade,
    cutscene,
    switchCharacter,
    wasted,
    busted,
    respawn,
    gameReload,
    devReload,
};
constexpr int panelActionCount = 16;
constexpr int panelActionsPerRow = 4;
const char* panelActionCaption(PanelAction action);  // "get in", "get out", "damage", ...

// The panel beside the screen.
struct PanelContent {
    WorldView world;
    std::vector<std::string> traceLines;  // the last trace lines, newest last (play)
    bool actions = false;                 // the action buttons (play)
    std::string device;                   // "keyboard" or "pad": the one the game takes as in use (play)
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Where everything lies in a picture, in its pixels: the screen at the left,
// the panel (if any) at its right, as tall as the screen.
struct PictureLayout {
    int width = 0, height = 0;
    PixelRect screen;
    PixelRect panel;                      // w 0 without a panel
    PixelRect actions[panelActionCount];  // by PanelAction, inside the panel
};

PictureLayout layOutPicture(int screenWidth, int screenHeight, bool withPanel);

// Renders the frame's drawing, the feed of the given notifications (oldest
// first) and, unless panel is nullptr, the panel into a PNG at pngPath,
// replacing any file there. The folder must exist. The same input gives the
// same file. Returns false and sets error when the picture cannot be made or
// written.
bool renderScreenshot(const FrameDrawing& frame, const std::vector<std::string>& notifications,
                      const PanelContent* panel, const std::string& pngPath, const RenderOptions& options,
                      std::string& error, const GameStates& states = GameStates{});

// The options' height, and the width that gives the game's screen its shape
// (the real screen's, as GET_ASPECT_RATIO tells it): a 4:3 game is pictured
// 4:3 whatever size was asked for.
RenderOptions shapedLikeScreen(const RenderOptions& options, const Game& game);

// The picture of a simulated game as it stands, in the shape of its screen:
// what its last finished frame drew under the game's screens of that frame,
// the posts its feed shows, and the world beside it.
inline bool renderScreenshot(const Game& game, const WorldView& world, const std::string& pngPath,
                             const RenderOptions& options, std::string& error) {
    PanelContent panel;
    panel.world = world;
    return renderScreenshot(game.lastFrame(), game.shownNotifications(), &panel, pngPath,
                            shapedLikeScreen(options, game), error, game.lastFrameStates());
}

}  // namespace sim
