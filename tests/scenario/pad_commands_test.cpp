// The pad commands played against the simulated game, without the plugin: each
// shows its pad events in the trace where the scenario sent them, and the game
// acts on the controls bound to the button at the end of the next frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "sim/scenario/runner.h"
#include "sim/scenario/scenario.h"
#include "tests/support/read_stream.h"

namespace {

// One row of the table: the scenario text given to the parser and the exact text trace the run
// must write to its output stream; name becomes the test's name.
struct PadCase {
    const char* name;
    const char* scenario;
    const char* trace;
};

// Lets the test listing show a case by its name instead of the bytes of the struct.
void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name; }

// Each trace line is the frame, the time and the event kind, then its fields. Time goes up 16 per
// frame: frame 1 is 1000016 and frame 3 is 1000048. So pad-hold 40 releases at frame 3, the first
// frame at least 40 past the press (48 >= 40). A tap's release follows the controls in the same
// frame. "Start" and "START" both write START. A release of a button that is not down is traced
// but moves no control.
const PadCase padCases[] = {
    {"TapActsOnEveryControlOfTheButtonInTheFrameBetween", "pad-tap start\n",
     "     0    1000000  pad       button=START action=press\n"
     "     1    1000016  game-control id=199 name=INPUT_FRONTEND_PAUSE\n"
     "     1    1000016  game-control id=318 name=INPUT_REPLAY_SAVE\n"
     "     1    1000016  pad       button=START action=release\n"},
    {"HoldRunsFramesUntilTheTimeHasPassedAndActsOnce", "pad-hold DPAD_UP 40\n",
     "     0    1000000  pad       button=DPAD_UP action=press\n"
     "     1    1000016  game-control id=27 name=INPUT_PHONE\n"
     "     1    1000016  game-control id=42 name=INPUT_SNIPER_ZOOM_IN_SECONDARY\n"
     "     1    1000016  game-control id=172 name=INPUT_CELLPHONE_UP\n"
     "     1    1000016  game-control id=188 name=INPUT_FRONTEND_UP\n"
     "     1    1000016  game-control id=232 name=INPUT_SCRIPT_PAD_UP\n"
     "     1    1000016  game-control id=303 name=INPUT_REPLAY_SCREENSHOT\n"
     "     3    1000048  pad       button=DPAD_UP action=release\n"},
    {"PressAndReleaseApartAndASecondPressActsAgain",
     "pad-press Start\nframes 2\npad-release Start\nframes 1\npad-press START\nframes 1\n",
     "     0    1000000  pad       button=START action=press\n"
     "     1    1000016  game-control id=199 name=INPUT_FRONTEND_PAUSE\n"
     "     1    1000016  game-control id=318 name=INPUT_REPLAY_SAVE\n"
     "     2    1000032  pad       button=START action=release\n"
     "     3    1000048  pad       button=START action=press\n"
     "     4    1000064  game-control id=199 name=INPUT_FRONTEND_PAUSE\n"
     "     4    1000064  game-control id=318 name=INPUT_REPLAY_SAVE\n"},
    {"AReleaseOfAButtonThatIsNotDownActsOnNothing", "pad-release a\nframes 2\n",
     "     0    1000000  pad       button=A action=release\n"},
};

using testing_support::readAll;

class PadCommand : public testing::TestWithParam<PadCase> {};

TEST_P(PadCommand, ShowsItsEventsAndWhatTheGameActedOn) {
    sim::Scenario scenario;
    std::string error;
    ASSERT_TRUE(sim::parseScenario(GetParam().scenario, "pad.scn", scenario, error)) << error;
    // A loader whose load reports success and whose unload does nothing, so no plugin code runs
    // and only the simulated game answers the pad.
    const sim::PluginLoader noPlugin{[](std::string&) { return true; }, [] {}};
    // Temporary files stand in for the trace and error streams so that both can be read back and
    // compared as whole texts.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(err, nullptr);
    // The run must pass and write nothing to the error stream; the trace must match the row's text
    // exactly, spacing included.
    EXPECT_EQ(sim::runScenario(scenario, sim::RunOptions{}, noPlugin, out, err), sim::exitPassed);
    EXPECT_EQ(readAll(out), GetParam().trace);
    EXPECT_EQ(readAll(err), "");
    std::fclose(out);
    std::fclose(err);
}

// The row's name becomes the test name, so each name must stay a valid test identifier: letters
// only, as all four are.
INSTANTIATE_TEST_SUITE_P(Table, PadCommand, testing::ValuesIn(padCases),
                         [](const testing::TestParamInfo<PadCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
