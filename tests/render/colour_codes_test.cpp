// The game's formatting codes become colours and line breaks, never characters.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "sim/render/colour_codes.h"

namespace {

using sim::Colour;

const Colour opaqueBlack{0, 0, 0, 255};
const Colour own{10, 20, 30, 255};

Colour withAlpha(Colour colour, std::int32_t alpha) {
    colour.alpha = alpha;
    return colour;
}

std::string describe(const Colour& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
           std::to_string(c.alpha);
}

using Run = std::pair<std::string, Colour>;

struct Case {
    const char* text;
    Colour standard;
    std::vector<std::vector<Run>> lines;  // each line's runs: text and colour
};

TEST(render_codes, TextsBecomeLinesOfColouredRuns) {
    const Case cases[] = {
        // A colour code colours what follows; ~s~ returns to the text's own colour.
        {"Drift Mode ~g~Enabled",
         opaqueBlack,
         {{{"Drift Mode ", opaqueBlack}, {"Enabled", sim::hudGreen()}}}},
        {"~r~Off~s~ now", own, {{{"Off", sim::hudRed()}, {" now", own}}}},
        // Each colour code has its HUD colour.
        {"~r~x", opaqueBlack, {{{"x", sim::hudRed()}}}},
        {"~g~x", opaqueBlack, {{{"x", sim::hudGreen()}}}},
        {"~b~x", opaqueBlack, {{{"x", sim::hudBlue()}}}},
        {"~y~x", opaqueBlack, {{{"x", sim::hudYellow()}}}},
        {"~o~x", opaqueBlack, {{{"x", sim::hudOrange()}}}},
        {"~w~x", opaqueBlack, {{{"x", sim::hudWhite()}}}},
        // A code's colour keeps the text's alpha, so a faded text stays faded.
        {"a~o~b",
         Colour{0, 0, 0, 128},
         {{{"a", Colour{0, 0, 0, 128}}, {"b", withAlpha(sim::hudOrange(), 128)}}}},
        // ~n~ starts a new line in the same colour.
        {"~y~one~n~two", opaqueBlack, {{{"one", sim::hudYellow()}}, {{"two", sim::hudYellow()}}}},
        // Unknown codes vanish without splitting the text.
        {"~h~bold ~HUD_COLOUR_RED~x~G~y", opaqueBlack, {{{"bold xy", opaqueBlack}}}},
        // Tildes that are not codes stay characters.
        {"5 ~ 6 ~~ 7 ~a b~ end~", opaqueBlack, {{{"5 ~ 6 ~~ 7 ~a b~ end~", opaqueBlack}}}},
        // An empty text, and one of codes only, is one empty line.
        {"", opaqueBlack, {{}}},
        {"~g~", opaqueBlack, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto lines = sim::parseGameText(c.text, c.standard);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].size(), c.lines[i].size()) << "line " << i;
            for (std::size_t j = 0; j < lines[i].size(); ++j) {
                EXPECT_EQ(lines[i][j].text, c.lines[i][j].first) << "line " << i << " run " << j;
                EXPECT_EQ(describe(lines[i][j].colour), describe(c.lines[i][j].second))
                    << "line " << i << " run " << j;
            }
        }
    }
}

TEST(render_codes, TheSixColoursAreToldApartOnScreen) {
    const Colour colours[] = {sim::hudRed(),    sim::hudGreen(),  sim::hudBlue(),
                              sim::hudYellow(), sim::hudOrange(), sim::hudWhite()};
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        for (std::size_t j = i + 1; j < std::size(colours); ++j) {
            const Colour a = colours[i], b = colours[j];
            EXPECT_FALSE(a.red == b.red && a.green == b.green && a.blue == b.blue) << i << " " << j;
        }
    }
}

}  // namespace
