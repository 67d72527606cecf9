// One row of the menu, drawn as the game lays out script text: a rectangle and
// a caption whose height follows the game's line count.
#pragma once

// Draws one menu row for this frame: a rectangle from the screen's left edge
// with the caption inside it. Sizes and positions are pixels of the screen
// size the game reports (GET_SCREEN_RESOLUTION, 1280x720 whatever the real
// resolution), so the menu covers the same part of any screen; the height
// follows the caption's line count.
void drawMenuRow(const char* caption, float lineWidth, float lineHeight, float lineTop, float textLeft,
                 bool active, bool title);
