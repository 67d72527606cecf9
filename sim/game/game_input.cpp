// The keyboard and pad as the game reads them, frame by frame.
//
// The frame boundary: an input event that arrives between two frames (or while
// a frame runs) belongs to the next frame. At that frame's start the game takes
// which controls have a bound input down, which had one go down and which had
// one go up since the previous frame's start, and the device used last; the
// control natives answer from that view for the whole frame. At the frame's
// end, after the script ran and could disable controls, the game acts on every
// control that had a bound input go down and was not disabled in this frame,
// in ascending id order. The next frame starts with no control disabled.
//
// A key-down for a key that is already down is a repeat: it is no new press.
// A release of an input that is not down changes nothing but the device.
#include "sim/game/game_state.h"

namespace sim {

namespace {

void mark(std::vector<char>& flags, const std::vector<std::int32_t>& controls) {
    for (const std::int32_t id : controls) flags[static_cast<std::size_t>(id)] = 1;
}

}  // namespace

void noteKey(GameState& state, std::uint32_t key, bool released) {
    InputState& input = state.input;
    input.keyboardLast = true;
    if (released) {
        if (input.keysDown.erase(key) != 0) input.keysWentUp.insert(key);
    } else if (input.keysDown.insert(key).second) {
        input.keysWentDown.insert(key);
    }
}

void noteButton(GameState& state, PadButton button, bool released) {
    InputState& input = state.input;
    input.keyboardLast = false;
    const auto index = static_cast<std::size_t>(button);
    if (input.buttonsDown[index] == !released) return;
    input.buttonsDown[index] = !released;
    (released ? input.buttonsWentUp : input.buttonsWentDown)[index] = true;
}

void controlsFrameStarted(GameState& state) {
    InputState& input = state.input;
    ControlFrame& frame = input.frame;
    const bool keyboardBefore = frame.keyboardLast;
    frame.clear();
    frame.keyboardLast = input.keyboardLast;
    frame.deviceChanged = frame.keyboardLast != keyboardBefore;
    for (const std::uint32_t key : input.keysDown) mark(frame.pressed, controlsOfKey(key));
    for (const std::uint32_t key : input.keysWentDown) mark(frame.justPressed, controlsOfKey(key));
    for (const std::uint32_t key : input.keysWentUp) mark(frame.wentUp, controlsOfKey(key));
    // Most frames see no input go down or up: they skip the passes over every
    // control below and at the frame's end.
    bool wentDown = !input.keysWentDown.empty();
    bool wentUp = !input.keysWentUp.empty();
    for (std::size_t index = 0; index < padButtonCount; ++index) {
        const auto& controls = controlsOfButton(static_cast<PadButton>(index));
        if (input.buttonsDown[index]) mark(frame.pressed, controls);
        if (input.buttonsWentDown[index]) mark(frame.justPressed, controls);
        if (input.buttonsWentUp[index]) mark(frame.wentUp, controls);
        wentDown = wentDown || input.buttonsWentDown[index];
        wentUp = wentUp || input.buttonsWentUp[index];
        input.buttonsWentDown[index] = false;
        input.buttonsWentUp[index] = false;
    }
    frame.anyJustPressed = wentDown;
    // Released only when no other bound input still holds the control down.
    for (std::size_t id = 0; wentUp && id < frame.wentUp.size(); ++id) {
        frame.justReleased[id] = static_cast<char>(frame.wentUp[id] != 0 && frame.pressed[id] == 0);
    }
    input.keysWentDown.clear();
    input.keysWentUp.clear();
}

void controlsFrameEnded(GameState& state) {
    const ControlFrame& frame = state.input.frame;
    state.lastFrameDisabledControls = frame.anyDisabled;
    if (!frame.anyJustPressed) return;
    const auto& controls = gameControls();
    for (std::size_t id = 0; id < controls.size(); ++id) {
        if (frame.justPressed[id] == 0 || frame.disabled[id] != 0) continue;
        state.emit("game-control", {{"id", formatInt(controls[id].id)}, {"name", controls[id].name}});
    }
}

}  // namespace sim
