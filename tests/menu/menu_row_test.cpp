// One menu row: its 21 natives, colours and scale by kind, and its geometry
// at the screen's resolution.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "menu/menu_row.h"
#include "natives/hashes.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_support::GameTest;
using testing_support::slotFloat;
using testing_support::slotText;
namespace nh = nativeHashes;

class MenuRowTest : public GameTest {
protected:
    void drawRow(const char* caption, float width, float height, float top, float left, bool active,
                 bool title) {
        runtime.calls().clear();
        runOnScript([=] { drawMenuRow(caption, width, height, top, left, active, title); });
    }
    const sim::NativeCall& call(std::size_t index) { return runtime.calls().at(index); }
    const sim::NativeCall& lastRect() {
        for (auto it = runtime.calls().rbegin(); it != runtime.calls().rend(); ++it) {
            if (it->hash == nh::drawRect) return *it;
        }
        throw std::runtime_error("no drawRect");
    }
};

TEST_F(MenuRowTest, TwentyOneNativesInTheirOrderWithTheirArguments) {
    game.setScreen(1920, 1080);
    drawRow("Fix Car", 250, 9, 96, 9, false, false);
    const std::vector<std::uint64_t> style = {nh::setTextFont,   nh::setTextScale,      nh::setTextColour,
                                              nh::setTextCentre, nh::setTextDropShadow, nh::setTextEdge};
    std::vector<std::uint64_t> expected = {nh::screenResolution};
    expected.insert(expected.end(), style.begin(), style.end());
    expected.insert(expected.end(), {nh::beginDisplayText, nh::addTextComponentString, nh::endDisplayText});
    expected.insert(expected.end(), style.begin(), style.end());
    expected.insert(expected.end(), {nh::beginLineCount, nh::addTextComponentString, nh::endLineCount,
                                     nh::textScaleHeight, nh::drawRect});
    EXPECT_EQ(hashes(), expected);

    for (std::size_t pass : {1u, 10u}) {
        EXPECT_EQ(call(pass).slots[0], 4u);      // font
        EXPECT_EQ(call(pass + 1).slots[0], 0u);  // 0.0
        EXPECT_FLOAT_EQ(slotFloat(call(pass + 1).slots[1]), 0.35f);
        EXPECT_EQ(std::vector<std::uint64_t>(call(pass + 2).slots, call(pass + 2).slots + 4),
                  (std::vector<std::uint64_t>{0, 0, 0, 255}));
        EXPECT_EQ(call(pass + 3).slots[0], 0u);
        EXPECT_EQ(call(pass + 4).slotCount, 5u);
        for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(call(pass + 4).slots[i], 0u);
        for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(call(pass + 5).slots[i], 0u);
        EXPECT_EQ(slotText(call(pass + 6).slots[0]), "STRING");
        EXPECT_EQ(slotText(call(pass + 7).slots[0]), "Fix Car");
    }
    // In the 1280x720 the game reports whatever the screen (here 1920x1080), a
    // row 96 px down with a 9 px margin: its text at (0.0070313, 0.1436133),
    // measured where it is drawn, with the line height of scale 0.35 (0.021
    // in this game) in a rectangle 0.1953125 wide and 0.051 high, centred at
    // (0.0976563, 0.1616133).
    constexpr float tolerance = 1e-6f;
    EXPECT_NEAR(slotFloat(call(9).slots[0]), 0.0070313f, tolerance);
    EXPECT_NEAR(slotFloat(call(9).slots[1]), 0.1436133f, tolerance);
    EXPECT_EQ(call(18).slots[0], call(9).slots[0]);
    EXPECT_EQ(call(18).slots[1], call(9).slots[1]);
    EXPECT_FLOAT_EQ(slotFloat(call(19).slots[0]), 0.35f);
    EXPECT_EQ(call(19).slots[1], 0u);  // font 0 for the line height
    EXPECT_NEAR(slotFloat(call(19).result[0]), 0.021f, tolerance);

    const sim::NativeCall& rect = call(20);
    EXPECT_NEAR(slotFloat(rect.slots[0]), 0.0976563f, tolerance);
    EXPECT_NEAR(slotFloat(rect.slots[1]), 0.1616133f, tolerance);
    EXPECT_NEAR(slotFloat(rect.slots[2]), 0.1953125f, tolerance);
    EXPECT_NEAR(slotFloat(rect.slots[3]), 0.051f, tolerance);
    EXPECT_EQ(std::vector<std::uint64_t>(rect.slots + 4, rect.slots + 8),
              (std::vector<std::uint64_t>{255, 255, 255, 255}));
}

struct RowKind {
    const char* name;
    bool active;
    bool title;
    std::vector<std::uint64_t> text;
    std::vector<std::uint64_t> rect;
    float scale;
};

void PrintTo(const RowKind& kind, std::ostream* os) { *os << kind.name; }

class RowKinds : public MenuRowTest, public ::testing::WithParamInterface<RowKind> {};

TEST_P(RowKinds, ColoursAndScaleFollowTheFlags) {
    const RowKind& kind = GetParam();
    drawRow("Spawn Futo", 250, 9, 60, 9, kind.active, kind.title);
    const sim::NativeCall& textColour = call(3);
    EXPECT_EQ(std::vector<std::uint64_t>(textColour.slots, textColour.slots + 4), kind.text);
    EXPECT_FLOAT_EQ(slotFloat(call(2).slots[1]), kind.scale);
    EXPECT_FLOAT_EQ(slotFloat(call(19).slots[0]), kind.scale);
    const sim::NativeCall& rect = lastRect();
    EXPECT_EQ(std::vector<std::uint64_t>(rect.slots + 4, rect.slots + 8), kind.rect);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RowKinds,
    ::testing::Values(RowKind{"Normal", false, false, {0, 0, 0, 255}, {255, 255, 255, 255}, 0.35f},
                      RowKind{"Active", true, false, {0, 0, 0, 255}, {181, 181, 181, 255}, 0.4f},
                      RowKind{"Title", false, true, {255, 255, 255, 255}, {0, 0, 0, 255}, 0.4f},
                      RowKind{"TitleWinsOverActive", true, true, {255, 255, 255, 255}, {0, 0, 0, 255}, 0.4f}),
    [](const ::testing::TestParamInfo<RowKind>& info) { return std::string(info.param.name); });

// Rows are laid out in the 1280 pixels the game reports, whatever the screen.
TEST_F(MenuRowTest, ARowAsWideAsTheScreenSpansItAtEveryResolution) {
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {1366, 768}, {3840, 2160}, {800, 600}}) {
        game.setScreen(w, h);
        drawRow("Teleport to Docks", 1280.0f, 9, 60, 9, false, false);
        EXPECT_FLOAT_EQ(slotFloat(lastRect().slots[2]), 1.0f) << w << "x" << h;
        EXPECT_FLOAT_EQ(slotFloat(lastRect().slots[0]), 0.5f) << w << "x" << h;
    }
}

// A second line of caption makes the row exactly one line taller, downwards.
TEST_F(MenuRowTest, ATwoLineCaptionAddsOneLineHeightBelowAnUnmovedTop) {
    game.setScreen(1920, 1080);
    drawRow("Fix Car", 250, 9, 96, 9, false, false);
    const float lineHeight = slotFloat(call(19).result[0]);
    ASSERT_EQ(static_cast<std::int32_t>(call(18).result[0]), 1);
    const float oneHeight = slotFloat(lastRect().slots[3]);
    const float oneTop = slotFloat(lastRect().slots[1]) - oneHeight / 2;

    drawRow("Fix~n~Car", 250, 9, 96, 9, false, false);
    ASSERT_EQ(static_cast<std::int32_t>(call(18).result[0]), 2);
    const float twoHeight = slotFloat(lastRect().slots[3]);
    EXPECT_FLOAT_EQ(twoHeight - oneHeight, lineHeight);
    EXPECT_FLOAT_EQ(slotFloat(lastRect().slots[1]) - twoHeight / 2, oneTop);
}

TEST_F(MenuRowTest, CaptionsReachTheGameUnchangedAndEmptyOnesStillDrawARow) {
    drawRow("Drift Mode ~g~Enabled", 250, 9, 60, 9, false, false);
    EXPECT_EQ(slotText(call(8).slots[0]), "Drift Mode ~g~Enabled");
    EXPECT_EQ(slotText(call(17).slots[0]), "Drift Mode ~g~Enabled");
    drawRow("", 250, 9, 60, 9, false, false);
    EXPECT_EQ(hashes().size(), 21u);
    EXPECT_GT(slotFloat(lastRect().slots[3]), 0.0f);
}

// A screen reported as empty must not turn into infinities for the game. No
// game reports one: a responder of the test's answers for it.
TEST_F(MenuRowTest, AnEmptyScreenDrawsNothing) {
    for (auto [w, h] : {std::pair{0, 720}, {1280, 0}, {0, 0}, {-1920, 1080}}) {
        runtime.setResponder([this, w = w, h = h](sim::NativeCall& call) {
            if (call.hash != nh::screenResolution) return game.answer(call);
            std::memcpy(reinterpret_cast<void*>(call.slots[0]), &w, sizeof w);
            std::memcpy(reinterpret_cast<void*>(call.slots[1]), &h, sizeof h);
        });
        drawRow("Fix Car", 250, 9, 60, 9, false, false);
        EXPECT_EQ(hashes(), std::vector<std::uint64_t>{nh::screenResolution}) << w << "x" << h;
    }
}

}  // namespace
