// One pass of the script's main loop: one game frame with the menu closed.
// Inline, so that the main loop holds the only copy of it in Valtrane.asi;
// the bench's steady states run the same pass.
#pragma once

#include "controls/frame_wait.h"
#include "controls/pad.h"
#include "features/settings_report.h"
#include "features/vehicle_features.h"
#include "menu/main_menu.h"
#include "state/plugin_state.h"

// A frame's steps, in this order. False when a wait came back to a replaced
// life (the menu's frames or a spawn's wait may have ended in one).
inline bool runFramePass() {
    loadSettingsOnce();  // settings: read in a life's first frame, before any key is looked at
    notePadInUse();      // device: the pad or the keyboard, for the menu key and the drift
    pollMenuKey();       // menu key: the open-menu key or the chord, and the menu until it closes
    if (pluginState.lifeReplaced) return false;
    tellSettingsOnce();       // problems: what this life's Valtrane.ini got wrong, to the feed gate
    updateVehicleFeatures();  // vehicle: drift grip and the damage settings
    return waitNextFrame();   // wait: the frame back to the game; held posts go out as the next begins
}
