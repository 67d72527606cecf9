// The game's formatting codes become colours and line breaks, never characters.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "sim/render/colour_codes.h"

namespace {

using sim::Colour;
using sim::parseGameText;

const Colour black{0, 0, 0, 255};

void expectColour(const Colour& actual, const Colour& expected) {
    EXPECT_EQ(actual.red, expected.red);
    EXPECT_EQ(actual.green, expected.green);
    EXPECT_EQ(actual.blue, expected.blue);
    EXPECT_EQ(actual.alpha, expected.alpha);
}

TEST(render_codes, GreenCodeColoursWhatFollows) {
    const auto lines = parseGameText("Drift Mode ~g~Enabled", black);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0].text, "Drift Mode ");
    expectColour(lines[0][0].colour, black);
    EXPECT_EQ(lines[0][1].text, "Enabled");
    expectColour(lines[0][1].colour, sim::hudGreen());
}

TEST(render_codes, StandardCodeReturnsToTheTextsOwnColour) {
    const Colour own{10, 20, 30, 255};
    const auto lines = parseGameText("~r~Off~s~ now", own);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0].text, "Off");
    expectColour(lines[0][0].colour, sim::hudRed());
    EXPECT_EQ(lines[0][1].text, " now");
    expectColour(lines[0][1].colour, own);
}

TEST(render_codes, EachColourCodeHasItsHudColour) {
    const std::pair<const char*, Colour> codes[] = {
        {"~r~x", sim::hudRed()},       {"~g~x", sim::hudGreen()}, {"~b~x", sim::hudBlue()},
        {"~y~x", sim::hudYellow()},    {"~o~x", sim::hudOrange()}, {"~w~x", sim::hudWhite()},
    };
    for (const auto& [text, colour] : codes) {
        SCOPED_TRACE(text);
        const auto lines = parseGameText(text, black);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].size(), 1u);
        EXPECT_EQ(lines[0][0].text, "x");
        expectColour(lines[0][0].colour, colour);
    }
    // The six are told apart on screen.
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        for (std::size_t j = i + 1; j < std::size(codes); ++j) {
            const Colour a = codes[i].second, b = codes[j].second;
            EXPECT_FALSE(a.red == b.red && a.green == b.green && a.blue == b.blue) << i << " " << j;
        }
    }
}

TEST(render_codes, CodeColoursKeepTheTextsAlpha) {
    const auto lines = parseGameText("a~o~b", Colour{0, 0, 0, 128});
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][1].colour.alpha, 128);
    EXPECT_EQ(lines[0][1].colour.red, sim::hudOrange().red);
}

TEST(render_codes, LineBreakCodeStartsANewLineInTheSameColour) {
    const auto lines = parseGameText("~y~one~n~two", black);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 1u);
    ASSERT_EQ(lines[1].size(), 1u);
    EXPECT_EQ(lines[0][0].text, "one");
    EXPECT_EQ(lines[1][0].text, "two");
    expectColour(lines[1][0].colour, sim::hudYellow());
}

TEST(render_codes, UnknownCodesVanishWithoutSplittingTheText) {
    const auto lines = parseGameText("~h~bold ~HUD_COLOUR_RED~x~G~y", black);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(lines[0][0].text, "bold xy");
    expectColour(lines[0][0].colour, black);
}

TEST(render_codes, TildesThatAreNotCodesStayAsCharacters) {
    const auto lines = parseGameText("5 ~ 6 ~~ 7 ~a b~ end~", black);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(lines[0][0].text, "5 ~ 6 ~~ 7 ~a b~ end~");
}

TEST(render_codes, EmptyTextIsOneEmptyLine) {
    const auto lines = parseGameText("", black);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].empty());
    EXPECT_TRUE(parseGameText("~g~", black)[0].empty());
}

}  // namespace
