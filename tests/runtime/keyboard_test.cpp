// The key table: what isKeyHeld and isKeyJustReleased answer for a key's last
// event, at ticks on both sides of the counter's wrap.
#include <gtest/gtest.h>

#include <cstdint>

#include "runtime/keyboard.h"
#include "sim/host/physical_keys.h"
#include "sim/host/sim_runtime.h"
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

namespace {

// A key whose last event was a press stays held past the 5 s window for as
// long as Windows says it is down: a keyboard repeats only the key pressed
// last, so a key held under others goes silent. Once it is up (its release
// went elsewhere) the window ends it; a release recorded ends it at once.
TEST_F(RuntimeTest, APressedKeyStaysHeldWhileWindowsSaysItIsDown) {
    // No handler is registered here: the simulated keyboard only says what is
    // down, and the table hears what each step gives it.
    const sim::PhysicalKey& shift = *sim::findPhysicalKey("LSHIFT");
    runtime.setTick(50000);
    runtime.keyboard().press(shift);
    onKeyboardEvent(0x10, 1, 0x2A, 0, 0, 0, 0);
    runtime.setTick(50000 + 7000);
    EXPECT_TRUE(isKeyHeld(0x10));
    EXPECT_TRUE(isKeyHeld(0xA0));
    EXPECT_FALSE(isKeyHeld(0xA1));

    // Up, its release gone to another window: the window ends it.
    runtime.keyboard().release(shift);
    EXPECT_FALSE(isKeyHeld(0x10));
    runtime.setTick(60000);
    onKeyboardEvent(0x10, 1, 0x2A, 0, 0, 0, 0);
    runtime.setTick(60000 + 4999);
    EXPECT_TRUE(isKeyHeld(0x10));
    runtime.setTick(60000 + 5000);
    EXPECT_FALSE(isKeyHeld(0x10));

    // A recorded release: not held, though Windows says it is down again.
    runtime.keyboard().press(shift);
    onKeyboardEvent(0x10, 1, 0x2A, 0, 0, 1, 1);
    EXPECT_FALSE(isKeyHeld(0x10));
}

// Shift, Ctrl and Alt come under their generic codes; the scan code (Shift) or
// the extended flag (Ctrl, Alt) names the side, recorded under its own code.
// The keypad's digits with NumLock off come as navigation keys with the
// extended flag clear: recorded under their NUMPAD codes too; the dedicated
// keys (extended) are not.
TEST_F(RuntimeTest, KeysAreRecordedAsPlayersNameThemToo) {
    struct Case {
        std::uint32_t key;
        std::uint8_t scanCode;
        bool extended;
        std::uint32_t alsoAs;  // 0: under its own code only
    };
    const Case cases[] = {
        {0x10, 0x2A, false, 0xA0}, {0x10, 0x36, false, 0xA1}, {0x11, 0x1D, false, 0xA2},
        {0x11, 0x1D, true, 0xA3},  {0x12, 0x38, false, 0xA4}, {0x12, 0x38, true, 0xA5},
        {0x26, 0x48, false, 0x68}, {0x28, 0x50, false, 0x62}, {0x0C, 0x4C, false, 0x65},
        {0x2D, 0x52, false, 0x60}, {0x2E, 0x53, false, 0x6E}, {0x24, 0x47, false, 0x67},
        {0x26, 0x48, true, 0},     {0x2D, 0x52, true, 0},     {0x68, 0x48, false, 0},
        {0x26, 0x50, false, 0},
    };
    for (const Case& c : cases) {
        for (std::uint32_t k = 0; k < keyCodeCount; ++k) clearKeyState(k);
        onKeyboardEvent(c.key, 1, c.scanCode, c.extended ? 1 : 0, 0, 0, 0);
        EXPECT_TRUE(isKeyHeld(c.key)) << std::hex << c.key;
        std::uint32_t recorded = 0;
        for (std::uint32_t k = 0; k < keyCodeCount; ++k) recorded += isKeyHeld(k) ? 1 : 0;
        EXPECT_EQ(recorded, c.alsoAs != 0 ? 2u : 1u) << std::hex << c.key << " " << int{c.scanCode};
        if (c.alsoAs != 0) {
            EXPECT_TRUE(isKeyHeld(c.alsoAs)) << std::hex << c.key;
            onKeyboardEvent(c.key, 1, c.scanCode, c.extended ? 1 : 0, 0, 1, 1);
            EXPECT_TRUE(isKeyJustReleased(c.alsoAs)) << std::hex << c.key;
        }
    }
}

// The keypad's 8 with NumLock off, held under a later key past the window,
// is held as NUMPAD8 while Windows says its UP is down.
TEST_F(RuntimeTest, AKeypadKeyWithNumLockOffIsHeldAsItsNumpadCode) {
    runtime.keyboard().setNumLock(false);
    runtime.keyboard().press(*sim::findPhysicalKey("NUMPAD8"));
    onKeyboardEvent(0x26, 1, 0x48, 0, 0, 0, 0);  // what Windows sent for it
    runtime.advance(6000);
    EXPECT_TRUE(isKeyHeld(0x68));
    EXPECT_TRUE(isKeyHeld(0x26));
    runtime.keyboard().release(*sim::findPhysicalKey("NUMPAD8"));
    EXPECT_FALSE(isKeyHeld(0x68));
}

}  // namespace

namespace {

// The simulated keyboard's messages straight into the plugin's handler.
class KeyboardToHandler : public RuntimeTest {
protected:
    KeyboardToHandler() {
        runtime.setKeyMessageObserver([](const sim::KeyMessage& m) {
            onKeyboardEvent(m.code, 1, m.scanCode, m.extended ? 1 : 0, m.withAlt ? 1 : 0, m.wasDown ? 1 : 0,
                            m.released ? 1 : 0);
        });
    }
    void press(const char* name) { runtime.keyboard().press(*sim::findPhysicalKey(name)); }
    void release(const char* name) { runtime.keyboard().release(*sim::findPhysicalKey(name)); }
};

// Both sides of a modifier held, then the first let go: Windows sends nothing
// until the last release, yet each side counts as held only while it is down,
// the generic code while either is. Each side's press is a fresh press of its
// own; the generic code had one.
struct Sides {
    const char* first;
    const char* second;
    std::uint32_t generic, firstCode, secondCode;
};

void PrintTo(const Sides& s, std::ostream* os) { *os << s.first << "Then" << s.second; }

class BothSidesHeld : public KeyboardToHandler, public ::testing::WithParamInterface<Sides> {};

TEST_P(BothSidesHeld, EachSideIsHeldWhileWindowsSaysItIsDown) {
    const Sides& s = GetParam();
    runtime.setTick(10000);
    press(s.first);
    runtime.advance(300);
    press(s.second);
    runtime.advance(300);
    EXPECT_TRUE(isKeyHeld(s.firstCode));
    EXPECT_TRUE(isKeyHeld(s.secondCode));
    release(s.first);
    EXPECT_FALSE(isKeyHeld(s.firstCode));
    EXPECT_FALSE(isKeyJustReleased(s.firstCode));
    EXPECT_TRUE(isKeyHeld(s.secondCode));
    EXPECT_TRUE(isKeyHeld(s.generic));
    release(s.second);
    EXPECT_FALSE(isKeyHeld(s.generic));
    EXPECT_FALSE(isKeyHeld(s.secondCode));
    EXPECT_TRUE(isKeyJustReleased(s.secondCode));
    EXPECT_FALSE(isKeyHeld(s.firstCode));
    EXPECT_EQ(keyPressCount(s.generic), 1u);
    EXPECT_EQ(keyPressCount(s.firstCode), 1u);
    EXPECT_EQ(keyPressCount(s.secondCode), 1u);
    // Alone again, a side is held by its messages, as any key.
    press(s.first);
    runtime.advance(1000);
    EXPECT_TRUE(isKeyHeld(s.firstCode));
    EXPECT_EQ(keyPressCount(s.firstCode), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, BothSidesHeld,
                         ::testing::Values(Sides{"LSHIFT", "RSHIFT", 0x10, 0xA0, 0xA1},
                                           Sides{"RSHIFT", "LSHIFT", 0x10, 0xA1, 0xA0},
                                           Sides{"RCONTROL", "LCONTROL", 0x11, 0xA3, 0xA2},
                                           Sides{"LMENU", "RMENU", 0x12, 0xA4, 0xA5}));

// A fresh press counts once under every code the key is recorded under; its
// repeats and its release count nothing; a record cleared keeps its count.
TEST_F(KeyboardToHandler, EveryFreshPressIsCountedOnceRepeatsNever) {
    runtime.keyboard().setNumLock(false);
    press("NUMPAD2");  // DOWN, recorded as NUMPAD2 too
    for (int i = 0; i < 3; ++i) runtime.keyboard().repeat(*sim::findPhysicalKey("NUMPAD2"));
    release("NUMPAD2");
    EXPECT_EQ(keyPressCount(0x28), 1u);
    EXPECT_EQ(keyPressCount(0x62), 1u);
    clearKeyState(0x62);
    press("NUMPAD2");
    release("NUMPAD2");
    EXPECT_EQ(keyPressCount(0x62), 2u);
    EXPECT_EQ(keyPressCount(0x26), 0u);
    EXPECT_EQ(keyPressCount(255), 0u);
}

}  // namespace
