// How the game lays text out, in screen fractions: text is sized by the
// screen's height, whatever its width, so a line is as tall as its scale says
// of the height and every character is equally wide, a share of the height;
// on a narrower screen (4:3) a text takes a larger share of the width than on
// a 16:9 one. A line breaks at "~n~" and at the right edge of the screen.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// A character's width at scale 1.0, as a fraction of the screen's height:
// 0.017 of a 16:9 screen's width.
constexpr float characterWidthAtScaleOne = 0.017f * 16.0f / 9.0f;
// One line's height at scale 1.0, as a fraction of the screen's height.
constexpr float lineHeightAtScaleOne = 0.06f;

// The lines a text takes when it starts at screen fraction x on a screen of
// this aspect ratio (width / height): each part between "~n~" breaks takes at
// least one line, and as many more as its characters need, as many whole
// characters fitting on a line as there is room between x and the right edge
// (at least one). Colour codes ("~g~" and the like) take no room.
std::int32_t textLineCount(const std::string& text, float scale, float x, float aspect);

// The height of one line of text at this scale.
float textLineHeight(float scale);

}  // namespace sim
