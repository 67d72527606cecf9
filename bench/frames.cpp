#include "bench/frames.h"

#include "bench/minimal_runtime.h"
#include "runtime/keyboard.h"
#include "state/plugin_state.h"
#include "entry/script.h"
#include "menu/main_menu.h"

namespace bench_frames {

namespace {

constexpr std::uint32_t shiftKey = 16;

void resetPlugin() {
    pluginState = PluginState{};
    for (std::uint32_t key = 0; key < keyCodeCount; ++key) clearKeyState(key);
}

void menuFrame() {
    drawMenuFrame();
    scriptWait(0);
}

}  // namespace

const char* stateName(State state) {
    switch (state) {
        case State::onFoot:
            return "on foot";
        case State::inVehicle:
            return "in vehicle, drift + god mode, Shift held";
        case State::menu:
            return "menu open (7 rows)";
    }
    return "?";
}

void enterState(State state) {
    resetPlugin();
    minimal_runtime::answers = minimal_runtime::Answers{};
    switch (state) {
        case State::onFoot:
            runFramePass();
            break;
        case State::inVehicle:
            minimal_runtime::answers.inVehicle = 1;
            pluginState.driftModeEnabled = 1;
            pluginState.carGodModeEnabled = 1;
            onKeyboardEvent(shiftKey, 1, 0, 0, 0, 0, 0);
            runFramePass();
            break;
        case State::menu:
            runFramePass();
            menuFrame();
            break;
    }
}

Frame pluginFrame(State state) { return state == State::menu ? menuFrame : runFramePass; }

}  // namespace bench_frames
