#include "entry/script.h"

#include <cstdlib>

#include "controls/frame_wait.h"
#include "features/vehicle_features.h"
#include "menu/main_menu.h"
#include "state/plugin_state.h"

bool runFramePass() {
    pollMenuKey();
    if (pluginState.lifeReplaced) return false;  // the menu's last wait came back to a replaced life
    updateVehicleFeatures();
    return waitNextFrame();  // the menu is closed here: only the wait
}

void mainLoop() {
    while (runFramePass()) {
    }
}

void scriptMain() {
    beginScriptLife();
    std::srand(GetTickCount());
    mainLoop();
}
