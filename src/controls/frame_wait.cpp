#include "controls/frame_wait.h"

#include "controls/game_ready.h"
#include "controls/help_strip.h"
#include "controls/menu_controls.h"
#include "controls/menu_presses.h"
#include "controls/pad.h"
#include "runtime/runtime.h"
#include "state/plugin_state.h"

bool waitNextMenuFrame() {
    blockMenuControls();
    // A replaced life leaves the menu as it stands: the new life starts with
    // it closed, and the movie belongs to the session that is gone.
    if (!waitOneFrame()) return false;
    // A game that stopped being ready (paused, loading, the player wasted...)
    // takes the menu away before anything of this frame is drawn or done.
    if (!isGameReady()) {
        closeMenuSession();
        return false;
    }
    // The pad as this new frame finds it, before the menu samples in it. A
    // release or press the game reports for this frame is seen here once: the
    // frame in which the chord opened the menu has already passed.
    notePadInUse();
    if (pluginState.padInUse) {
        trackPadChord();
        notePadMenuPresses();
    }
    noteHelpStripDevice();
    if (pluginState.heldNotifications.count != 0) postHeldNotifications();
    return true;
}

void closeMenuSession() {
    releaseHelpStrip();
    pluginState.menuOpen = false;
}
