// A text above the minimap, in the game's notification feed, posted at once.
// Only the feed gate (controls/feed_gate.h) calls it: it knows whether the
// game can show the post in this frame.
#pragma once

// Posts one text to the game's notification feed; colour codes such as "~g~"
// inside it are the game's to interpret.
void showNotification(const char* text);
