// What a frame's drawing shows of the plugin's menu, read as a player reads
// the screen: whether it is there, and which row is selected. The scenario
// runner and the menu tests both go by it.
#pragma once

#include <string>

#include "sim/game/game.h"

namespace sim {

struct MenuView {
    bool open = false;
    std::string selected;  // empty when no row is drawn selected
};

inline MenuView menuView(const FrameDrawing& drawing) {
    MenuView view;
    view.open = !drawing.rects.empty() || !drawing.texts.empty();
    for (const DrawnText& text : drawing.texts) {
        // The selected row is the black caption drawn at the larger scale; the
        // title is the white one.
        const bool black = text.colour.red == 0 && text.colour.green == 0 && text.colour.blue == 0;
        if (black && text.scale > 0.375f) view.selected = text.text;
    }
    return view;
}

}  // namespace sim
