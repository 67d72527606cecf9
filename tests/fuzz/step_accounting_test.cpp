// The fuzzer's check that a press acts at most once fires on a step of the
// menu that no press and no held input accounts for, and holds otherwise.
#include "tests/fuzz/step_accounting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/keyboard.h"
#include "state/plugin_state.h"
#include "sim/game/game.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr std::uint32_t downKey = 98;  // keyM_DOWN's default, NUMPAD2

// One frame as the accounting sees it: what the player did before it (keys to
// the key table, buttons to the game), then the menu's index after it.
struct FrameSteps {
    std::function<void(sim::Game&)> before;
    std::int32_t indexAfter;
    bool reloadBefore = false;  // the accounting is told of a reload, as the fuzzer tells it
};

struct StepCase {
    const char* name;
    std::vector<FrameSteps> frames;
    bool holds;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

void pressDown(sim::Game&) { onKeyboardEvent(downKey, 1, 0x50, 0, 0, 0, 0); }
void releaseDown(sim::Game&) { onKeyboardEvent(downKey, 1, 0x50, 0, 0, 1, 1); }
void tapDown(sim::Game& game) {
    pressDown(game);
    releaseDown(game);
}
void nothing(sim::Game&) {}
void padTapDown(sim::Game& game) {
    game.padPress(sim::PadButton::dpadDown);
    game.padRelease(sim::PadButton::dpadDown);
}
void padPressDown(sim::Game& game) { game.padPress(sim::PadButton::dpadDown); }

class StepAccountingCase : public testing_support::GameTest,
                           public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepAccountingCase, FiresOnAStepNoPressNorHeldInputMade) {
    const StepCase& c = GetParam();
    scenario_play::StepAccounting accounting(game);
    pluginState.menuIndex = 0;
    std::string why;
    bool held = true;
    for (std::size_t i = 0; i < c.frames.size() && held; ++i) {
        c.frames[i].before(game);
        if (c.frames[i].reloadBefore) accounting.reloaded();
        runtime.runFrame();
        pluginState.menuOpen = true;
        pluginState.menuIndex = c.frames[i].indexAfter;
        held = accounting.afterFrame(why);
    }
    EXPECT_EQ(held, c.holds) << why;
    if (!c.holds) {
        EXPECT_FALSE(why.empty());
    }
    pluginState.menuOpen = false;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepAccountingCase,
    ::testing::Values(
        StepCase{"NoPress", {{nothing, 0}, {nothing, 1}}, false},
        StepCase{"OneTapOneStep", {{nothing, 0}, {tapDown, 1}}, true},
        StepCase{"OneTapTwoSteps", {{nothing, 0}, {tapDown, 1}, {nothing, 2}}, false},
        StepCase{"TwoTapsTwoSteps", {{nothing, 0}, {tapDown, 0}, {tapDown, 1}, {nothing, 2}}, true},
        StepCase{"HeldStepsAgain", {{nothing, 0}, {pressDown, 1}, {nothing, 2}, {nothing, 3}}, true},
        StepCase{"ReleasedStepsNoMore", {{nothing, 0}, {pressDown, 1}, {releaseDown, 2}}, false},
        StepCase{"TappedBeforeTheMenuOpened", {{tapDown, 0}, {nothing, 1}}, false},
        StepCase{"ATapStepsUpNever", {{nothing, 0}, {tapDown, 5}}, false},
        StepCase{"APadTap", {{nothing, 0}, {padTapDown, 1}, {nothing, 1}}, true},
        StepCase{"APadTapTwoSteps", {{nothing, 0}, {padTapDown, 1}, {nothing, 2}}, false},
        StepCase{"AJump", {{nothing, 0}, {tapDown, 2}}, false},
        StepCase{"APadHeldStepsAgain", {{nothing, 0}, {padPressDown, 1}, {nothing, 2}}, true},
        StepCase{"AReloadOpensAnotherMenu", {{nothing, 3}, {nothing, 0, true}}, true},
        StepCase{"WithoutAReloadThatIsAJump", {{nothing, 3}, {nothing, 0}}, false}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
