// Where a frame of the script ends. The script hands each frame back to the
// game in one of three places, all through waitNextFrame: the main loop's wait
// (menu closed), the open menu's drawn frames, and a spawn's frames of waiting
// for its model (the menu open, its rows not drawn). Nothing else calls
// scriptWait. closeMenuSession is the one place the menu's end is recorded.
//
// Lives of the script. Script Hook V runs the script function again, on a new
// fibre, whenever the game loads a save (a mission replay does too), with the
// library still loaded and its globals as they were: each run is a life
// (beginScriptLife, in state/plugin_state.h, says what a new one keeps). The
// earlier fibre is resumed from its wait once more, in the new session, before
// or after the new life's first run, and is then dropped. So every wait may
// come back to a life that a newer one replaced; waitOneFrame tells it by the
// fibre, which is no longer the one it waited on (a value kept in a global
// would not do: the new life may have run before this last pass or not yet).
// The answer is then false and pluginState.lifeReplaced is set, and every
// caller returns at once, calling no native and touching nothing of the game
// on the way out (the session's handles are gone with it), until the script
// function returns.
// The developer's reload (Ctrl+R with ScriptHookV.dev) is no new life: it
// unloads the library, whose detach unregisters the script, and loads it anew.
#pragma once

#include "controls/feed_gate.h"
#include "runtime/runtime.h"
#include "runtime/runtime_seam.h"
#include "runtime/script_fibre.h"
#include "state/plugin_state.h"

// scriptWait(0); false, with pluginState.lifeReplaced set, when it came back
// to a replaced life.
inline bool waitOneFrame() {
    void* const fibre = currentScriptFibre();
    runtimeSeam.scriptWait(0);
    pluginState.lifeReplaced = currentScriptFibre() != fibre;
    return !pluginState.lifeReplaced;
}

// Hands the frame back to the game with scriptWait(0). While the menu is open
// it first keeps the menu's inputs from the game for this frame, and once the
// next frame has begun notes the pad (device in use, the chord's release, the
// menu buttons just pressed): so
// the frames in which a spawn waits for its model are covered as the menu's
// own frames are.
//
// With the menu open, the new frame starts by asking whether the game is still
// ready for it (controls/game_ready.h). When it is not, the menu is closed
// (closeMenuSession) and the answer is false: the caller draws and does
// nothing more of the menu in this frame. Otherwise, and always with the menu
// closed, the answer is true, unless the life was replaced (above).
//
// With the menu closed (every frame of the main loop) it is the wait, inline,
// and a look at the held notifications: the closed frames' instruction
// budgets allow no call more while nothing is held.
//
// Either way a new frame of this life starts by posting what the feed could
// not show before (feed_gate.h), once it can.
bool waitNextMenuFrame();
inline bool waitNextFrame() {
    if (pluginState.menuOpen) return waitNextMenuFrame();
    if (!waitOneFrame()) return false;
    if (pluginState.heldNotifications.count != 0) postHeldNotifications();
    return true;
}

// The menu has closed, whichever way. Its inputs go back to the game from the
// next frame on, and the help strip's movie is given back.
void closeMenuSession();
