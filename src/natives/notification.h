#pragma once

// Posts one text to the game's notification feed; colour codes such as "~g~"
// inside it are the game's to interpret.
void showNotification(const char* text);
