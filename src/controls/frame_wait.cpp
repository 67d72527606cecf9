#include "controls/frame_wait.h"

#include "controls/menu_controls.h"
#include "controls/pad.h"
#include "runtime/runtime.h"
#include "state/plugin_state.h"

void waitNextFrame() {
    if (pluginState.menuOpen) {
        notePadInUse();
        if (pluginState.padInUse) trackPadChord();
        blockMenuControls();
    }
    scriptWait(0);
}
