// Natives about the game's controls: what the frame took from the inputs at
// its start (game_input.cpp), and disabling a control for the frame. They read
// disabled controls too, which is what they are for. A group is one of the
// game's three control groups (0 the player, 1, 2 the front end); every control
// reads the same inputs in any group, and a control disabled in one group is
// disabled for the game's acting on it.
#include <string>

#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"

namespace sim {

namespace {

constexpr std::int32_t controlGroupCount = 3;

bool groupInRange(GameState& state, const NativeCall& call, const char* native) {
    const std::int32_t group = slotInt(call, 0);
    if (group >= 0 && group < controlGroupCount) return true;
    state.fault(std::string(native) + " slot 1: control group " + std::to_string(group) + " outside 0.." +
                std::to_string(controlGroupCount - 1));
    return false;
}

// The control a call names after its group, or -1 (after a fault naming the
// native) when the group or the control is out of range.
std::int32_t controlOf(GameState& state, const NativeCall& call, const char* native) {
    if (!groupInRange(state, call, native)) return -1;
    const std::int32_t control = slotInt(call, 1);
    const auto count = static_cast<std::int32_t>(gameControls().size());
    if (control >= 0 && control < count) return control;
    state.fault(std::string(native) + " slot 2: control " + std::to_string(control) + " outside 0.." +
                std::to_string(count - 1));
    return -1;
}

// Answers one of the frame's flags for the call's control.
void answerFlag(GameState& state, NativeCall& call, const char* native, const std::vector<char>& flags) {
    const std::int32_t control = controlOf(state, call, native);
    if (control >= 0) answerBool(call, flags[static_cast<std::size_t>(control)] != 0);
}

}  // namespace

void answerIsDisabledControlPressed(GameState& state, NativeCall& call) {
    answerFlag(state, call, "isDisabledControlPressed", state.input.frame.pressed);
}

void answerIsDisabledControlJustPressed(GameState& state, NativeCall& call) {
    answerFlag(state, call, "isDisabledControlJustPressed", state.input.frame.justPressed);
}

void answerIsDisabledControlJustReleased(GameState& state, NativeCall& call) {
    answerFlag(state, call, "isDisabledControlJustReleased", state.input.frame.justReleased);
}

// The game names no related actions for its controls here, so the third
// argument disables nothing more.
void answerDisableControlAction(GameState& state, NativeCall& call) {
    const std::int32_t control = controlOf(state, call, "disableControlAction");
    if (control < 0) return;
    state.input.frame.disabled[static_cast<std::size_t>(control)] = 1;
    state.input.frame.anyDisabled = true;
}

void answerIsUsingKeyboardAndMouse(GameState& state, NativeCall& call) {
    if (groupInRange(state, call, "isUsingKeyboardAndMouse"))
        answerBool(call, state.input.frame.keyboardLast);
}

}  // namespace sim
