#include "host/script.h"

#include <cstdlib>

#include "features/vehicle_features.h"
#include "host/plugin_state.h"
#include "menu/main_menu.h"

PluginState pluginState;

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
