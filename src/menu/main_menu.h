// The menu: its trigger and the modal menu itself. The script's main loop
// calls pollMenuKey once per frame, first in the frame; when the open-menu key
// or the pad's chord has just been released and the game is ready, it plays
// the sound and runs the menu, which owns every frame until it closes (drawing
// its rows and the help strip, looking at its inputs at the end of each draw
// period: held then, or pressed since and not yet acted on
// (controls/menu_presses.h); running an entry's action) and returns in the
// frame it closes. The entries are the table in menu_entries.h.
#pragma once

#include "state/plugin_state.h"

// The menu's first opening after the library loaded posts these: the name
// with the version, which the build takes from project(Valtrane VERSION ...)
// in CMakeLists.txt (major.minor), and the maker's site.
inline constexpr const char* welcomeNotifications[] = {
    "Valtrane [" VALTRANE_VERSION_MAJOR_MINOR "]",
    "Visit ~o~" VALTRANE_MAKER_DOMAIN,
};

void pollMenuKey();
void runMenu();
void playMenuSound();
// One drawn frame of the open menu: the title row, the entries with the
// selected one last, and the help strip.
void drawMenuFrame();
