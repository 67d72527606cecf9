// The pad's open-menu press button released while the hold button is up: the
// menu stays closed, and the game acts on the press button exactly as it does
// without Valtrane. Each case plays the same buttons twice, with the plugin
// and without it, and compares what the game acted on.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "sim/scenario/runner.h"
#include "sim/scenario/scenario.h"
#include "tests/support/read_stream.h"
#include "tests/support/plugin_fixture.h"

namespace {

struct ChordCase {
    const char* name;
    const char* ini;      // Valtrane.ini's lines, "" for the defaults
    const char* buttons;  // the press button alone, then the chord's hold button alone
};

void PrintTo(const ChordCase& c, std::ostream* os) { *os << c.name; }

const ChordCase chordCases[] = {
    {"DefaultChord", "", "pad-tap DPAD_RIGHT\nwait 200\npad-tap RB\nwait 200\n"},
    {"ChordFromValtraneIni", "ini [Gamepad]\nini padOpenMenuHold=LB\nini padOpenMenuPress=Y\n",
     "pad-tap Y\nwait 200\npad-tap LB\nwait 200\n"},
};

using testing_support::readAll;

// The trace's lines of one kind.
std::string linesOf(const std::string& trace, const std::string& kind) {
    std::string lines;
    for (std::size_t start = 0; start < trace.size();) {
        std::size_t end = trace.find('\n', start);
        if (end == std::string::npos) end = trace.size();
        const std::string line = trace.substr(start, end - start);
        if (line.find("  " + kind + " ") != std::string::npos) lines += line + "\n";
        start = end + 1;
    }
    return lines;
}

std::string play(const std::string& text, bool withPlugin) {
    sim::Scenario scenario;
    std::string error;
    EXPECT_TRUE(sim::parseScenario(text, "chord.scn", scenario, error)) << error;
    resetToFreshLoad();
    const sim::PluginLoader plugin{[](std::string&) {
                                       sim::Runtime::current()->loadPlugin();
                                       return true;
                                   },
                                   [] { sim::Runtime::current()->unloadPlugin(); }};
    const sim::PluginLoader noPlugin{[](std::string&) { return true; }, [] {}};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    EXPECT_NE(out, nullptr);
    EXPECT_NE(err, nullptr);
    if (out == nullptr || err == nullptr) return {};
    EXPECT_EQ(sim::runScenario(scenario, sim::RunOptions{}, withPlugin ? plugin : noPlugin, out, err),
              sim::exitPassed)
        << readAll(err);
    std::string trace = readAll(out);
    std::fclose(out);
    std::fclose(err);
    return trace;
}

class PadChordHalf : public testing::TestWithParam<ChordCase> {};

TEST_P(PadChordHalf, LeavesTheMenuClosedAndTheButtonActsInTheGameAsWithoutValtrane) {
    // The pad is the device in use from its first press on; the settings are
    // read in the first frame, before the buttons.
    const std::string scenario =
        std::string(GetParam().ini) + "frames 2\n" + GetParam().buttons + "expect menu closed\n";
    const std::string withPlugin = play(scenario, true);
    const std::string withoutPlugin = play(scenario, false);

    EXPECT_EQ(linesOf(withPlugin, "menu"), "") << withPlugin;
    EXPECT_EQ(linesOf(withPlugin, "sound"), "") << withPlugin;
    const std::string acted = linesOf(withoutPlugin, "game-control");
    ASSERT_NE(acted, "") << "the game acts on the buttons' controls: " << withoutPlugin;
    EXPECT_EQ(linesOf(withPlugin, "game-control"), acted);
}

INSTANTIATE_TEST_SUITE_P(Table, PadChordHalf, testing::ValuesIn(chordCases),
                         [](const testing::TestParamInfo<ChordCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
