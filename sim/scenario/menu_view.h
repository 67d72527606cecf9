// What a frame's drawing shows of the plugin's menu, read as a player reads
// the screen: whether it is there, and which row is selected. The scenario
// runner and the menu tests both go by it.
#pragma once

#include <string>

#include "sim/game/game.h"

namespace sim {

inline bool menuDrawn(const FrameDrawing& drawing) {
    return !drawing.rects.empty() || !drawing.texts.empty();
}

// The selected row is the black caption drawn at the larger scale (the last
// one, should there be more); the title is the white one. Read in place, so
// that a frame that changes nothing copies no caption. Empty when none.
inline const std::string& selectedCaption(const FrameDrawing& drawing) {
    static const std::string none;
    const std::string* selected = &none;
    for (const DrawnText& text : drawing.texts) {
        const bool black = text.colour.red == 0 && text.colour.green == 0 && text.colour.blue == 0;
        if (black && text.scale > 0.375f) selected = &text.text;
    }
    return *selected;
}

struct MenuView {
    bool open = false;
    std::string selected;  // empty when no row is drawn selected
};

inline MenuView menuView(const FrameDrawing& drawing) {
    return {menuDrawn(drawing), selectedCaption(drawing)};
}

}  // namespace sim
