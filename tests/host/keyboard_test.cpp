// The key table: what isKeyHeld and isKeyJustReleased answer for a key's last
// event, at ticks on both sides of the counter's wrap.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/keyboard.h"
#include "tests/support/plugin_fixture.h"

namespace {

using testing_support::RuntimeTest;

constexpr std::uint32_t key = 0x65;

struct KeyCase {
    const char* name;
    std::uint32_t eventTick;  // when the last event was recorded
    bool released;            // the last event was a release
    std::uint32_t queryTick;  // when the script asks
    bool held;
    bool justReleased;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyWindows : public RuntimeTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyWindows, AnswerFromTheLastEvent) {
    const KeyCase& c = GetParam();
    runtime.setTick(c.eventTick);
    onKeyboardEvent(key, 1, 0, 0, 0, 0, c.released ? 1 : 0);
    runtime.setTick(c.queryTick);
    EXPECT_EQ(isKeyHeld(key), c.held);
    EXPECT_EQ(isKeyJustReleased(key), c.justReleased);
}

constexpr std::uint32_t nearWrap = 0xFFFFFFFFu;

INSTANTIATE_TEST_SUITE_P(
    Table, KeyWindows,
    ::testing::Values(KeyCase{"ReleaseAt0ms", 50000, true, 50000, false, true},
                      KeyCase{"Release99msBack", 50000, true, 50099, false, true},
                      KeyCase{"Release100msBack", 50000, true, 50100, false, false},
                      KeyCase{"PressAt0ms", 50000, false, 50000, true, false},
                      KeyCase{"Press4999msBack", 50000, false, 54999, true, false},
                      KeyCase{"Press5000msBack", 50000, false, 55000, false, false},
                      // Events just before the counter wraps keep counting across the wrap,
                      // and stop at the same elapsed time as anywhere else.
                      KeyCase{"ReleaseBeforeWrapSeenAfter", nearWrap - 20, true, 50, false, true},
                      KeyCase{"ReleaseBeforeWrap100msLater", nearWrap - 20, true, 79, false, false},
                      KeyCase{"PressBeforeWrapSeenAfter", nearWrap - 1000, false, 3000, true, false},
                      KeyCase{"PressBeforeWrap5000msLater", nearWrap - 1000, false, 3999, false, false},
                      // A stale record does not come back to life once the counter wraps
                      // past its old window.
                      KeyCase{"OldReleaseAfterWrap", 4000000000u, true, 10, false, false},
                      KeyCase{"OldPressAfterWrap", 4000000000u, false, 10, false, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, ReleaseThenPressWithin100msCountsAsHeld) {
    runtime.setTick(7000);
    onKeyboardEvent(key, 1, 0, 0, 0, 0, 1);
    runtime.setTick(7040);
    onKeyboardEvent(key, 1, 0, 0, 0, 0, 0);
    runtime.setTick(7050);
    EXPECT_TRUE(isKeyHeld(key));
    EXPECT_FALSE(isKeyJustReleased(key));
}

TEST_F(RuntimeTest, CodesFrom255UpAreNeverRecordedNorAnswered) {
    for (std::uint32_t code : {255u, 256u, 4294967295u}) {
        onKeyboardEvent(code, 1, 0, 0, 0, 0, 1);
        EXPECT_FALSE(isKeyJustReleased(code)) << code;
        onKeyboardEvent(code, 1, 0, 0, 0, 0, 0);
        EXPECT_FALSE(isKeyHeld(code)) << code;
        clearKeyState(code);  // must not touch memory past the table
    }
    for (std::uint32_t k = 0; k < keyCodeCount; ++k) {
        EXPECT_EQ(keyStateTable.keys[k].hasEvent.load(), 0u) << k;
    }
}

// The release flag is a BOOL: any nonzero value is a release, whatever the
// other arguments hold.
TEST_F(RuntimeTest, AnyNonzeroReleaseFlagIsARelease) {
    for (const std::int32_t flag : {1, 0x40000000, -1, INT32_MIN}) {
        runtime.setTick(123456);
        onKeyboardEvent(key, 3, 0x4C, 1, 0x20000000, -7, flag);
        EXPECT_TRUE(isKeyJustReleased(key)) << flag;
        EXPECT_FALSE(isKeyHeld(key)) << flag;
    }
    onKeyboardEvent(key, 3, 0x4C, 1, 0x20000000, -7, 0);
    EXPECT_TRUE(isKeyHeld(key));
    EXPECT_FALSE(isKeyJustReleased(key));
}

// A blank record (no event since load, or cleared) counts as neither, at any
// tick: right after load and right after each wrap of the counter alike.
TEST_F(RuntimeTest, BlankRecordCountsAsNeitherAtAnyTick) {
    for (std::uint32_t tick : {0u, 1u, 4999u, 5000u, 0xFFFFFFFFu}) {
        runtime.setTick(tick);
        EXPECT_FALSE(isKeyHeld(key)) << tick;
        EXPECT_FALSE(isKeyJustReleased(key)) << tick;
    }
    runtime.setTick(20);
    onKeyboardEvent(key, 1, 0, 0, 0, 0, 1);
    EXPECT_TRUE(isKeyJustReleased(key));
    clearKeyState(key);
    EXPECT_FALSE(isKeyJustReleased(key));
    EXPECT_FALSE(isKeyHeld(key));
}

}  // namespace
