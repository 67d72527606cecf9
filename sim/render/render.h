// Pictures of what the game would show at a frame: the menu's rectangles and
// texts as the plugin drew them in the last frame, and the notification feed.
// Everything is drawn into a surface in memory and written as a PNG; no window
// and no display are needed.
#pragma once

#include <string>
#include <vector>

#include "sim/game/game.h"

namespace sim {

struct RenderOptions {
    // Output size in pixels. The drawing is in screen fractions, so any size
    // shows the same picture; 1 to 16384 each way.
    int width = 1920;
    int height = 1080;
    // A TrueType font to stand in for the game's; empty: DejaVu Sans Condensed
    // from the system (see render.cpp for the places searched).
    std::string fontPath;
};

// How tall one line of text is, as a fraction of the screen height, per unit
// of the game's text scale: a scale-0.35 line is 0.021 of the screen (23 px at
// 1080 lines). It is the line height the simulated game reports to the plugin,
// so a row that the plugin sizes for n lines holds the n drawn lines.
constexpr float lineHeightPerTextScale = 0.06f;

// Renders the frame's drawing and the feed of the given notifications (oldest
// first) into a PNG at pngPath, replacing any file there. The folder must
// exist. Rectangles are drawn before texts, each kind in its drawing order; a
// text's (x, y) is the top left of its first line, and every font number is
// shown in the one stand-in font. The same input gives the same file.
// Returns false and sets error when the picture cannot be made or written.
bool renderScreenshot(const FrameDrawing& frame, const std::vector<std::string>& notifications,
                      const std::string& pngPath, const RenderOptions& options,
                      std::string& error);

// The picture of a simulated game as it stands: what its last finished frame
// drew and its notification feed. Inline, so that the renderer's library
// needs nothing of the game but its plain drawing records.
inline bool renderScreenshot(const Game& game, const std::string& pngPath, const RenderOptions& options,
                             std::string& error) {
    return renderScreenshot(game.lastFrame(), game.notifications(), pngPath, options, error);
}

}  // namespace sim
