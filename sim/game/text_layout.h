// How the game lays text out, in screen fractions and independent of the
// screen's resolution: every character is equally wide, a line is as tall as
// its scale says, and a line breaks at "~n~" and at the right edge of the
// screen.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// A character's width at scale 1.0, as a fraction of the screen's width.
constexpr float characterWidthAtScaleOne = 0.017f;
// One line's height at scale 1.0, as a fraction of the screen's height.
constexpr float lineHeightAtScaleOne = 0.06f;

// The lines a text takes when it starts at screen fraction x: each part
// between "~n~" breaks takes at least one line, and as many more as its
// characters need, as many whole characters fitting on a line as there is room
// between x and the right edge (at least one). Colour codes ("~g~" and the
// like) take no room.
std::int32_t textLineCount(const std::string& text, float scale, float x);

// The height of one line of text at this scale.
float textLineHeight(float scale);

}  // namespace sim
