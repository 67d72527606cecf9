// The open menu's presses. The menu looks at its inputs only when its period
// is over (150 ms after a move, 200 ms after an action), yet a player taps
// faster than that: each fresh press of an input is kept until a look acts on
// it, once. A key's presses are the key table's counts (runtime/keyboard.h);
// a pad button's are the frames in which the game answers "just pressed",
// which it does for one frame only, so every open-menu frame asks
// (waitNextMenuFrame). Presses made while the menu was closed are forgotten as
// it opens. A held input still acts by being held, at the menu's pace.
#pragma once

#include <cstdint>

enum class MenuInput : std::uint8_t { select, back, up, down };

// The menu opens: what was pressed before counts for nothing.
void startMenuPresses();

// In each frame of the open menu, with the pad in use: notes the menu's
// buttons the game reports just pressed in this frame.
void notePadMenuPresses();

// The inputs with a press not yet acted on, from any of their keys or their
// button: a bit each, menuPressBit(input).
std::uint32_t pendingMenuPresses();
constexpr std::uint32_t menuPressBit(MenuInput input) { return 1u << static_cast<unsigned>(input); }

// The menu acts on input: one of its presses is used up (none when it acts
// because the input is held).
void takeMenuPress(MenuInput input);

// True, and the release used up, when the open-menu key was pressed while the
// menu is open and is up again, however long before this look it came, or
// when a release was recorded less than 100 ms ago.
bool takeOpenMenuKeyRelease();
