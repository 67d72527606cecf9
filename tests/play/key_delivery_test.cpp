// A live key event reaches the plugin's keyboard handler as Windows delivers
// it: a repeat and a release were down before, Alt held is passed on. The
// plugin's key table keeps what its handler was given.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "runtime/keyboard.h"
#include "sim/host/sim_runtime.h"
#include "sim/scenario/runner.h"

namespace {

struct Record {
    std::int32_t altDown, wasDown, released;
};

Record recordOf(std::uint32_t key) {
    const KeyState& state = keyStateTable.keys[key];
    return Record{state.altDown.load(), state.wasDown.load(), state.released.load()};
}

TEST(play_keys, LiveKeysReachTheHandlerAsWindowsDeliversThem) {
    const sim::PluginLoader linked{
        [](std::string&) {
            sim::Runtime::current()->loadPlugin();
            return true;
        },
        [] { sim::Runtime::current()->unloadPlugin(); },
    };
    sim::Scenario empty;
    empty.path = "live";
    const sim::RunOptions options;
    sim::ScenarioSession session(empty, options, linked, nullptr, stderr);

    constexpr std::uint32_t f3 = 0x72;
    // Alt held: every message of F3 says so.
    ASSERT_EQ(session.key({sim::findPhysicalKey("ALT"), sim::KeyAction::press}), sim::exitPassed);
    sim::KeyStroke stroke;
    stroke.key = sim::findPhysicalKey("F3");
    struct Step {
        sim::KeyAction action;
        Record expected;
    };
    const Step steps[] = {
        {sim::KeyAction::press, {1, 0, 0}},
        {sim::KeyAction::repeat, {1, 1, 0}},
        {sim::KeyAction::release, {1, 1, 1}},
    };
    for (const Step& step : steps) {
        stroke.action = step.action;
        ASSERT_EQ(session.key(stroke), sim::exitPassed);
        const Record record = recordOf(f3);
        EXPECT_EQ(record.altDown, step.expected.altDown) << static_cast<int>(step.action);
        EXPECT_EQ(record.wasDown, step.expected.wasDown) << static_cast<int>(step.action);
        EXPECT_EQ(record.released, step.expected.released) << static_cast<int>(step.action);
    }
    EXPECT_EQ(session.end(), sim::exitPassed);
}

}  // namespace
