// The menu: its trigger and the modal menu itself. The script's main loop
// calls pollMenuKey once per frame, first in the frame; when the open-menu key
// or the pad's chord has just been released and the game is ready, it plays
// the sound and runs the menu, which owns every frame until it closes (drawing
// its rows and the help strip, sampling the keys at the end of each draw
// period, running an entry's action) and returns in the frame it closes. While
// the menu is open the per-frame vehicle features do not run.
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
