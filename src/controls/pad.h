// The pad as the menu and the drift read it. The game reads a front-end
// control from the keyboard too (A is also Enter, RB also E), so a pad button
// counts only while the game says the pad is the device in use.
#pragma once

#include <cstdint>

// Asks the game once which device was used last; the answer holds for the rest
// of the frame (pluginState.padInUse).
void notePadInUse();

// True while the pad is in use and control, a front-end control index, is down.
// A setting that is no control (-1) is never held.
bool isPadButtonHeld(std::int32_t control);

// With the pad in use and the chord's hold button down: keeps the released
// button's game controls from acting in this frame, and notes a release of
// that button as the chord's release (at this frame's tick).
void trackPadChord();

// True, and the release forgotten, when the chord was released less than
// 100 ms ago, or at any time while the menu has been open: one release is
// acted on once, as a key's release is.
bool takePadChordRelease();
