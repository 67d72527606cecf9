#pragma once

// Draws one menu row for this frame: a rectangle from the screen's left edge
// with the caption inside it. Sizes and positions are pixels of the current
// resolution; the height follows the caption's line count.
void drawMenuRow(const char* caption, float lineWidth, float lineHeight, float lineTop,
                 float textLeft, bool active, bool title);
