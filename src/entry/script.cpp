#include "entry/script.h"

#include <cstdlib>

#include "controls/frame_wait.h"
#include "features/vehicle_features.h"
#include "menu/main_menu.h"

void runFramePass() {
    pollMenuKey();
    updateVehicleFeatures();
    waitNextFrame();  // the menu is closed here: only the wait
}

void mainLoop() {
    for (;;) runFramePass();
}

void scriptMain() {
    std::srand(GetTickCount());
    mainLoop();
}
