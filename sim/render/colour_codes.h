// The game's formatting codes inside a text ("~g~", "~s~", "~n~", ...). The
// game never shows them as characters: a colour code changes the colour of
// what follows, "~n~" starts a new line, and a code it does not know vanishes.
#pragma once

#include <string>
#include <vector>

#include "sim/game/game.h"

namespace sim {

// Characters of one colour, codes removed.
struct TextRun {
    std::string text;
    Colour colour{};
};

// One line of a text: its runs in order, never an empty run, and never two
// neighbours of the same colour.
using TextLine = std::vector<TextRun>;

// The colours of the known colour codes (the game's HUD colours). Their alpha
// is taken from the text's own colour, so a faded text stays faded.
Colour hudRed();     // ~r~
Colour hudGreen();   // ~g~
Colour hudBlue();    // ~b~
Colour hudYellow();  // ~y~
Colour hudOrange();  // ~o~
Colour hudWhite();   // ~w~

// Splits a text into lines of coloured runs. `standard` is the text's own
// colour: the colour it starts in and the one "~s~" returns to. A code is "~",
// one or more letters, digits or underscores, and "~"; any other "~" is an
// ordinary character. Always gives at least one line (empty for an empty
// text).
std::vector<TextLine> parseGameText(const std::string& text, const Colour& standard);

}  // namespace sim
