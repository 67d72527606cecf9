// The open menu's presses. The menu looks at its inputs only when its period
// is over (150 ms after a move, 200 ms after an action), yet a player taps
// faster than that: each fresh press of an input is kept until a look acts on
// it, once. A key's presses are the key table's counts (runtime/keyboard.h);
// a pad button's are the frames in which the game answers "just pressed",
// which it does for one frame only, so every open-menu frame asks
// (waitNextMenuFrame). Presses made while the menu was closed are forgotten as
// it opens. A held input still acts by being held, at the menu's pace. The
// inputs are the table of settings/menu_inputs.h.
#pragma once

#include <cstdint>

#include "settings/menu_inputs.h"

// The menu opens: what was pressed before counts for nothing.
void startMenuPresses();

// In each frame of the open menu, with the pad in use: notes the menu's
// buttons the game reports just pressed in this frame.
void notePadMenuPresses();

// The actions with a press not yet acted on, from any of their keys or
// buttons: a bit each, menuPressBit(action).
std::uint32_t pendingMenuPresses();
constexpr std::uint32_t menuPressBit(MenuAction action) { return 1u << static_cast<unsigned>(action); }

// The menu acts on action: one of its presses is used up (none when it acts
// because an input of it is held).
void takeMenuPress(MenuAction action);

// True, and the release used up, when the open-menu key was pressed while the
// menu is open and is up again, however long before this look it came, or
// when a release was recorded less than 100 ms ago.
bool takeOpenMenuKeyRelease();
