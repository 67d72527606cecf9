#pragma once

// Opens the menu when the open-menu key has just been released; returns when
// the menu closes again, or at once.
void pollMenuKey();
// The modal menu: draws every frame, samples the keys at the end of each draw
// period, and returns when the menu closes.
void runMenu();
void playMenuSound();
// One frame of the open menu: the title row, then the six entries with the
// selected one drawn last.
void drawMenuFrame();
