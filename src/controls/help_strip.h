// The game's help strip while the menu is open: its instructional-buttons
// movie at the bottom right, naming the menu's inputs ("Close", the game's own
// word for "Select" in the player's language, "Up/Down") with the keys' names
// as key caps while the keyboard is in use and the game's own pad icons while
// the pad is. The movie is asked for once per opening, told its slots once it
// has loaded and again only when the game says the device in use changed,
// drawn in every drawn frame, and given back when the menu closes. With [Menu]
// instructionalButtons=0 none of this calls a native.
#pragma once

#include <cstdint>

// Asks the game for the movie (the menu has just opened).
void requestHelpStrip();

// One drawn frame of the open menu: builds the strip once the movie has
// loaded (or after a change of device), then draws it. Until the movie has
// loaded the menu draws without it.
void drawHelpStrip();

// At the start of each frame of the open menu, once the strip is built: a
// change of the device in use makes the next drawn frame build it anew.
void noteHelpStripDevice();

// Gives the movie back to the game; nothing when none is held. Every way the
// menu closes ends here (through closeMenuSession in frame_wait.h).
void releaseHelpStrip();

// The glyph token of a key as a key cap with the key's name ("t_F3", "T_BACK",
// "w_NUMPAD8"; a key without a name shows its code), written into token
// (NUL-terminated, cut to size). False, and nothing written, for a code that
// matches no key.
bool keyCapToken(std::int32_t keyCode, char* token, unsigned size);
