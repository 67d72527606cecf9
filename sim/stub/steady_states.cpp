#include "sim/stub/steady_states.h"

#include "runtime/keyboard.h"
#include "state/plugin_state.h"
#include "entry/frame_pass.h"
#include "menu/main_menu.h"
#include "controls/frame_wait.h"
#include "controls/help_strip.h"
#include "sim/stub/stub_runtime.h"

namespace steady_states {

namespace {

constexpr std::uint32_t shiftKey = 16;

// A frame of the open menu as runMenu draws it: the rows and the help strip,
// then the end of the frame, which keeps the menu's inputs from the game, asks
// whether the game is still ready for the menu, and asks for the device and
// whether it changed.
void menuFrame() {
    drawMenuFrame();
    waitNextFrame();
}

// A frame of the main loop; whether the life goes on is the loop's business.
void closedFrame() { runFramePass(); }

}  // namespace

void enterState(State state) {
    resetToFreshLoad();
    stub_runtime::answers = stub_runtime::Answers{};
    switch (state) {
        case State::onFoot:
            runFramePass();
            break;
        case State::inVehicle:
            stub_runtime::answers.inVehicle = 1;
            pluginState.driftModeEnabled = 1;
            pluginState.carGodModeEnabled = 1;
            onKeyboardEvent(shiftKey, 1, 0, 0, 0, 0, 0);
            runFramePass();
            break;
        case State::menu:
            runFramePass();
            pluginState.menuOpen = true;
            requestHelpStrip();
            menuFrame();  // builds the strip: the movie has loaded at once
            break;
    }
}

Frame pluginFrame(State state) { return state == State::menu ? menuFrame : closedFrame; }

}  // namespace steady_states
