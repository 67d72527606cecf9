// The screen: its resolution, the text command state machine with what it
// draws, the line count and line height models, rectangles, and the drawing of
// the last finished frame.
#include <functional>

#include "menu/menu_entries.h"
#include "state/plugin_state.h"
#include "natives/natives.h"
#include "tests/support/game_fixture.h"
#include "tests/support/screen_natives.h"

namespace {

class Screen : public testing_support::GameTest {
protected:
    // The measuring pass of a menu row: style, then the measuring sequence.
    std::int32_t lineCount(const std::string& text, float scale, float x) {
        std::int32_t lines = -1;
        runOnScript([&] {
            setTextFont(4);
            setTextScale(0.0f, scale);
            beginLineCount("STRING");
            addTextComponentString(text.c_str());
            lines = endLineCount(x, 0.5f);
        });
        return lines;
    }
};

// The game reports 1280x720 to scripts whatever the screen; its real size and
// shape are the other two natives' to tell. A side the game cannot have is
// taken to the nearest it can.
TEST_F(Screen, ResolutionIsAlways1280x720AndTheRealScreenIsTheOtherNativesToTell) {
    struct Case {
        std::int32_t width, height;
        std::int32_t realWidth, realHeight;
    };
    for (const Case c : {Case{1280, 720, 1280, 720}, Case{1920, 1080, 1920, 1080}, Case{800, 600, 800, 600},
                         Case{2560, 1080, 2560, 1080}, Case{0, -5, 1, 1}, Case{20000, 720, 16384, 720}}) {
        game.setScreen(c.width, c.height);
        std::int32_t width = 0, height = 0, realWidth = 0, realHeight = 0;
        float aspect = 0;
        runOnScript([&] {
            screenResolution(&width, &height);
            screen_natives::actualScreenResolution(&realWidth, &realHeight);
            aspect = screen_natives::aspectRatio();
        });
        EXPECT_EQ(width, 1280) << c.width << "x" << c.height;
        EXPECT_EQ(height, 720);
        EXPECT_EQ(realWidth, c.realWidth);
        EXPECT_EQ(realHeight, c.realHeight);
        EXPECT_FLOAT_EQ(aspect, static_cast<float>(c.realWidth) / static_cast<float>(c.realHeight));
        EXPECT_EQ(game.screenWidth(), c.realWidth);
    }
}

TEST_F(Screen, DrawnTextKeepsItsStyleAndTheStyleIsUsedUp) {
    runOnScript([] {
        setTextFont(4);
        setTextScale(0.0f, 0.4f);
        setTextColour(255, 255, 255, 255);
        setTextCentre(false);
        setTextDropShadow(0, 0, 0, 0, 0);
        setTextEdge(1, 2, 3, 4, 5);
        beginDisplayText("STRING");
        addTextComponentString("Valtrane - ~o~title");
        endDisplayText(0.25f, 0.5f);
        beginDisplayText("STRING");
        addTextComponentString("Fix Car");
        endDisplayText(0.0f, 0.0f);
        drawRect(0.1f, 0.2f, 0.3f, 0.4f, 181, 181, 181, 255);
    });
    const sim::FrameDrawing& drawing = game.lastFrame();
    ASSERT_EQ(drawing.texts.size(), 2u);
    const sim::DrawnText& first = drawing.texts[0];
    EXPECT_EQ(first.text, "Valtrane - ~o~title");
    EXPECT_EQ(first.x, 0.25f);
    EXPECT_EQ(first.y, 0.5f);
    EXPECT_EQ(first.font, 4);
    EXPECT_EQ(first.scale, 0.4f);
    EXPECT_EQ(first.colour.red, 255);
    EXPECT_EQ(first.colour.alpha, 255);
    EXPECT_EQ(first.edge[4], 5);
    const sim::DrawnText& second = drawing.texts[1];  // drawn with the game's own style
    EXPECT_EQ(second.font, 0);
    EXPECT_EQ(second.scale, 1.0f);
    EXPECT_EQ(second.edge[0], 0);
    ASSERT_EQ(drawing.rects.size(), 1u);
    EXPECT_EQ(drawing.rects[0].width, 0.3f);
    EXPECT_EQ(drawing.rects[0].colour.green, 181);
    EXPECT_TRUE(game.events().empty());
}

TEST_F(Screen, MeasuringAndNotifyingDrawNothingAndAFrameWithoutDrawingIsEmpty) {
    runOnScript([] { drawRect(0.5f, 0.5f, 1.0f, 1.0f, 0, 0, 0, 255); });
    EXPECT_EQ(game.lastFrame().rects.size(), 1u);
    lineCount("Fix Car", 0.35f, 0.1f);
    EXPECT_TRUE(game.lastFrame().rects.empty());
    EXPECT_TRUE(game.lastFrame().texts.empty());
    runtime.runFrame();
    EXPECT_TRUE(game.lastFrame().rects.empty());
}

struct MisuseCase {
    const char* name;
    std::function<void()> calls;
    const char* fault;
};

void PrintTo(const MisuseCase& c, std::ostream* out) { *out << c.name; }

class TextMisuse : public Screen, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(TextMisuse, IsAFaultAndDrawsNothing) {
    runOnScript(GetParam().calls);
    const auto faults = takeFaults();
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << faults[0];
    EXPECT_TRUE(game.lastFrame().texts.empty());
    EXPECT_TRUE(game.notifications().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TextMisuse,
    ::testing::Values(
        MisuseCase{"ComponentWithoutBegin", [] { addTextComponentString("x"); },
                   "addTextComponentString without an open text"},
        MisuseCase{"EndWithoutBegin", [] { endDisplayText(0.0f, 0.0f); },
                   "endDisplayText without an open text"},
        MisuseCase{"NotificationWithoutBegin", [] { drawNotification(false, false); },
                   "drawNotification without an open text"},
        MisuseCase{"EndOfAnotherKind",
                   [] {
                       beginDisplayText("STRING");
                       addTextComponentString("x");
                       endLineCount(0.0f, 0.0f);
                   },
                   "endLineCount closes a text opened by beginDisplayText"},
        MisuseCase{"NotificationEndsADisplayText",
                   [] {
                       beginDisplayText("STRING");
                       addTextComponentString("x");
                       drawNotification(false, false);
                   },
                   "drawNotification closes a text opened by beginDisplayText"},
        MisuseCase{"BeginWhileOpen",
                   [] {
                       beginNotificationText("STRING");
                       beginLineCount("STRING");
                       addTextComponentString("x");
                       endLineCount(0.0f, 0.0f);
                   },
                   "beginLineCount while a text opened by beginNotificationText is still open"},
        MisuseCase{"StyleInsideAText",
                   [] {
                       beginLineCount("STRING");
                       setTextScale(0.0f, 0.4f);
                       addTextComponentString("x");
                       endLineCount(0.0f, 0.0f);
                   },
                   "setTextScale inside a text opened by beginLineCount"},
        MisuseCase{"SecondComponent",
                   [] {
                       beginLineCount("STRING");
                       addTextComponentString("x");
                       addTextComponentString("y");
                       endLineCount(0.0f, 0.0f);
                   },
                   "a second addTextComponentString for the text opened by beginLineCount"},
        MisuseCase{"EndWithoutComponent",
                   [] {
                       beginDisplayText("STRING");
                       endDisplayText(0.0f, 0.0f);
                   },
                   "endDisplayText of a text without its component"},
        MisuseCase{"UnknownLabel",
                   [] {
                       beginLineCount("CELL_EMAIL_BCON");
                       addTextComponentString("x");
                       endLineCount(0.0f, 0.0f);
                   },
                   "beginLineCount with the label \"CELL_EMAIL_BCON\": the game has only \"STRING\""},
        MisuseCase{"OpenAtTheEndOfTheFrame",
                   [] {
                       beginDisplayText("STRING");
                       addTextComponentString("x");
                   },
                   "the text opened by beginDisplayText was still open at the end of the frame"}),
    [](const ::testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    std::string text;
    float scale;
    float x;
    std::int32_t lines;
    std::int32_t screenWidth = 1280;  // of a screen 720 high
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class LineCount : public Screen, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineCount, FollowsTheWidthModel) {
    const LineCase& c = GetParam();
    game.setScreen(c.screenWidth, 720);
    EXPECT_EQ(lineCount(c.text, c.scale, c.x), c.lines) << '"' << c.text << '"';
}

// A character is 0.017 x scale of a 16:9 screen's width, the same share of
// any screen's height; whole characters fill a line up to the right edge.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineCount,
    ::testing::Values(LineCase{"Empty", "", 0.35f, 0.0f, 1}, LineCase{"LineBreak", "a~n~b", 0.35f, 0.0f, 2},
                      LineCase{"OnlyALineBreak", "~n~", 0.4f, 0.0f, 2},
                      LineCase{"ColourCodesTakeNoRoom", "~r~~g~~b~x", 1.0f, 0.0f, 1},
                      // 147 characters of 0.0068 fit between 0 and 1; the 148th wraps.
                      LineCase{"FullLine", std::string(147, 'W'), 0.4f, 0.0f, 1},
                      LineCase{"OneCharacterTooMany", std::string(148, 'W'), 0.4f, 0.0f, 2},
                      LineCase{"StartingMidScreen", std::string(100, 'W'), 0.4f, 0.5f, 2},
                      LineCase{"ManyLines", std::string(300, 'W'), 1.0f, 0.5f, 11},
                      LineCase{"WrapsThenBreaks", std::string(200, 'W') + "~n~a", 1.0f, 0.0f, 5},
                      LineCase{"StartingOffScreen", std::string(10, 'W'), 1.0f, 1.5f, 10},
                      // At 4:3 a character takes 4/3 as much of the width: 110 fit.
                      LineCase{"FullLineAtFourThree", std::string(110, 'W'), 0.4f, 0.0f, 1, 960},
                      LineCase{"WrapsSoonerAtFourThree", std::string(111, 'W'), 0.4f, 0.0f, 2, 960},
                      // At 21:9, 16/21 as much: 193 fit.
                      LineCase{"FullLineAtTwentyOneNine", std::string(193, 'W'), 0.4f, 0.0f, 1, 1680},
                      LineCase{"WrapsLaterAtTwentyOneNine", std::string(194, 'W'), 0.4f, 0.0f, 2, 1680}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Every caption of the menu, at both of its scales, where the menu places its
// text (in the 1280 pixels the game reports), on screens of 16:9, 16:10, 4:3,
// 5:4 and 21:9.
TEST_F(Screen, EveryMenuCaptionTakesOneLine) {
    std::vector<std::string> captions = {pluginState.menuTitle};
    for (const MenuEntry& entry : menuEntries) captions.push_back(entry.caption);
    for (const auto& [width, height] :
         {std::pair{1920, 1080}, {1680, 1050}, {1024, 768}, {1280, 1024}, {2560, 1080}}) {
        game.setScreen(width, height);
        for (const float left : {5.0f, 7.0f, 9.0f}) {
            for (const float scale : {0.35f, 0.4f}) {
                for (const auto& caption : captions) {
                    EXPECT_EQ(lineCount(caption, scale, left / 1280.0f), 1) << caption << " " << width;
                }
            }
        }
    }
}

TEST_F(Screen, LineHeightGrowsWithTheScale) {
    float small = 0, large = 0, otherFont = 0;
    runOnScript([&] {
        small = textScaleHeight(0.35f, 0);
        large = textScaleHeight(0.4f, 0);
        otherFont = textScaleHeight(0.4f, 4);
    });
    EXPECT_GT(small, 0.01f);
    EXPECT_GT(large, small);
    EXPECT_LT(large, 0.05f);
    EXPECT_EQ(otherFont, large);
}

}  // namespace
