// The plugin's one way to tell the player something: a text above the minimap,
// in the game's feed. Called by the menu (the welcome, a switch's state) and
// the actions (what they did), in the frame the thing happens; the per-frame
// pass only for a missing Valtrane.ini, once.
#pragma once

// Posts one text to the game's notification feed; colour codes such as "~g~"
// inside it are the game's to interpret.
void showNotification(const char* text);
