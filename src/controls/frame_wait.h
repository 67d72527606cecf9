// Where a frame of the script ends. The script hands each frame back to the
// game in one of three places, all through waitNextFrame: the main loop's wait
// (menu closed), the open menu's drawn frames, and a spawn's frames of waiting
// for its model (menu open). Nothing else calls scriptWait. The per-frame
// vehicle features run only in the main loop's frames, never while the menu
// is open. closeMenuSession is the one place the menu's end is recorded.
//
// Every wait may come back to a life of the script that a newer start
// replaced (the game loaded a save): the answer is then false and
// pluginState.lifeReplaced is set, and every caller returns at once, calling
// no native and touching nothing of the game on the way out, until the script
// function itself returns.
#pragma once

#include "runtime/runtime.h"
#include "runtime/script_fibre.h"
#include "state/plugin_state.h"

// scriptWait(0), and whether this life of the script goes on after it (else
// pluginState.lifeReplaced is set).
inline bool waitOneFrame() {
    void* const fibre = currentScriptFibre();
    scriptWait(0);
    pluginState.lifeReplaced = currentScriptFibre() != fibre;
    return !pluginState.lifeReplaced;
}

// Hands the frame back to the game with scriptWait(0). While the menu is open
// it first keeps the menu's inputs from the game for this frame, and once the
// next frame has begun notes the pad (device in use, the chord's release): so
// the frames in which a spawn waits for its model are covered as the menu's
// own frames are.
//
// With the menu open, the new frame starts by asking whether the game is still
// ready for it (controls/game_ready.h). When it is not, the menu is closed
// (closeMenuSession) and the answer is false: the caller draws and
// does nothing more of the menu in this frame. Otherwise, and always with the
// menu closed, the answer is true, unless the life was replaced (above).
//
// With the menu closed (every frame of the main loop) it is only the wait,
// inline: the closed frames' instruction budgets allow no call more.
bool waitNextMenuFrame();  // the frame's end with the menu open
inline bool waitNextFrame() {
    if (!pluginState.menuOpen) return waitOneFrame();
    return waitNextMenuFrame();
}

// The menu has closed, whichever way: the one place that says so. Its inputs
// go back to the game from the next frame on, and the help strip's movie is
// given back.
void closeMenuSession();
