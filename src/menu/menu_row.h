// One row of the menu, drawn as the game lays out script text: a rectangle and
// a caption whose height follows the game's line count. drawMenuFrame calls it
// seven times in every drawn frame of the open menu (main_menu.h), never with
// the menu closed.
#pragma once

// Draws one menu row for this frame: a rectangle from the screen's left edge
// with the caption inside it. Sizes and positions are pixels of the current
// resolution; the height follows the caption's line count.
void drawMenuRow(const char* caption, float lineWidth, float lineHeight, float lineTop, float textLeft,
                 bool active, bool title);
