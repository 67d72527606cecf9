#include "controls/frame_wait.h"

#include "controls/help_strip.h"
#include "controls/menu_controls.h"
#include "controls/pad.h"
#include "runtime/runtime.h"
#include "state/plugin_state.h"

void waitNextFrame() {
    const bool menuOpen = pluginState.menuOpen;
    if (menuOpen) blockMenuControls();
    scriptWait(0);
    // The pad as this new frame finds it, before the menu samples in it. A
    // release the game reports for this frame is seen here once: the frame in
    // which the chord opened the menu has already passed.
    if (menuOpen) {
        notePadInUse();
        if (pluginState.padInUse) trackPadChord();
        noteHelpStripDevice();
    }
}

void closeMenuSession() {
    releaseHelpStrip();
    pluginState.menuOpen = false;
}
