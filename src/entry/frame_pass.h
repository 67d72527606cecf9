// One pass of the script's main loop: one game frame with the menu closed.
// Inline, so that the main loop holds the only copy of it in Valtrane.asi;
// the bench's steady states run the same pass.
#pragma once

#include "controls/frame_wait.h"
#include "features/vehicle_features.h"
#include "menu/main_menu.h"
#include "state/plugin_state.h"

// The menu trigger (and the menu, until it closes), the vehicle features, then
// the frame's wait. False when a wait came back to a replaced life.
inline bool runFramePass() {
    pollMenuKey();
    if (pluginState.lifeReplaced) return false;
    updateVehicleFeatures();
    return waitNextFrame();
}
