#include "entry/script.h"

#include <cstdlib>

#include "features/vehicle_features.h"
#include "menu/main_menu.h"

void runFramePass() {
    pollMenuKey();
    updateVehicleFeatures();
    scriptWait(0);
}

void mainLoop() {
    for (;;) runFramePass();
}

void scriptMain() {
    std::srand(GetTickCount());
    mainLoop();
}
