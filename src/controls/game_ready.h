// Whether the game is ready for the menu: the player is at the controls and
// sees the world. The game's own scripts hold back their menus and prompts in
// the same states.
#pragma once

// True when no loading screen, pause menu or warning message is up, the screen
// is faded in, no cutscene plays, no character switch runs and the player is
// playing (neither wasted nor busted). Asks the game in that order and stops
// at the first check that fails.
bool isGameReady();
