// The screen: the size the game reports to scripts (1280x720, whatever the
// screen), the real size and shape, the height of a text line, and
// rectangles.
#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"
#include "sim/game/text_layout.h"

namespace sim {

// The game writes the size into the script's two variables and answers nothing.
void answerScreenResolution(GameState&, NativeCall& call) {
    *slotVariable(call, 0) = reportedScreenWidth;
    *slotVariable(call, 1) = reportedScreenHeight;
}

void answerActualScreenResolution(GameState& state, NativeCall& call) {
    *slotVariable(call, 0) = state.screenWidth;
    *slotVariable(call, 1) = state.screenHeight;
}

// The flag's meaning is not public; the real screen's shape either way.
void answerAspectRatio(GameState& state, NativeCall& call) { answerFloat(call, screenAspect(state)); }

// Every font has the same line height in this game.
void answerTextScaleHeight(GameState&, NativeCall& call) {
    answerFloat(call, textLineHeight(slotFloat(call, 0)));
}

void answerDrawRect(GameState& state, NativeCall& call) {
    DrawnRect rect;
    rect.centreX = slotFloat(call, 0);
    rect.centreY = slotFloat(call, 1);
    rect.width = slotFloat(call, 2);
    rect.height = slotFloat(call, 3);
    rect.colour = Colour{slotInt(call, 4), slotInt(call, 5), slotInt(call, 6), slotInt(call, 7)};
    state.drawing.rects.push_back(rect);
}

}  // namespace sim
