// The simulated keyboard sends what Windows sends: only the key pressed last
// repeats, NumLock decides the keypad's codes (and Shift with NumLock on wraps
// them in a Shift release and press), Shift, Ctrl and Alt come under their
// generic codes, and GetAsyncKeyState's answer follows the messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/host/physical_keys.h"
#include "sim/host/windows_keyboard.h"

namespace {

class WindowsKeyboard : public ::testing::Test {
protected:
    std::uint32_t tick = 1000;
    std::vector<std::string> sent;
    sim::Keyboard keyboard{[this](const sim::KeyMessage& m) {
                               std::string line = sim::virtualKeyName(m.code);
                               line += m.released ? " up" : m.repeat ? " repeat" : " down";
                               if (m.extended) line += " ext";
                               if (m.withAlt) line += " alt";
                               line += " scan=" + std::to_string(m.scanCode);
                               // A press that finds its code down: the second side of a modifier.
                               if (m.wasDown && !m.released && !m.repeat) line += " wasDown";
                               if (!m.wasDown && (m.released || m.repeat)) line += " wasUp?";
                               sent.push_back(line);
                           },
                           [this] { return tick; }};

    const sim::PhysicalKey& key(const char* name) { return *sim::findPhysicalKey(name); }
    void runFor(std::uint32_t ms, std::uint32_t step = 16) {
        for (std::uint32_t t = 0; t < ms; t += step) {
            keyboard.sendDueRepeats();
            tick += step;
        }
    }
    std::size_t count(const std::string& line) const {
        std::size_t n = 0;
        for (const std::string& s : sent) n += s.rfind(line, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(WindowsKeyboard, OnlyTheKeyPressedLastRepeats) {
    keyboard.press(key("LSHIFT"));
    runFor(1000);
    EXPECT_GT(count("SHIFT repeat"), 10u);
    keyboard.press(key("W"));
    const std::size_t shiftRepeats = count("SHIFT repeat");
    runFor(7000);
    EXPECT_EQ(count("SHIFT repeat"), shiftRepeats);  // silent for seven seconds
    EXPECT_GT(count("W repeat"), 100u);
    keyboard.release(key("W"));
    const std::size_t wRepeats = count("W repeat");
    runFor(2000);
    EXPECT_EQ(count("W repeat"), wRepeats);
    EXPECT_EQ(count("SHIFT repeat"), shiftRepeats);  // Shift does not start again
    EXPECT_TRUE(keyboard.isDown(0x10));
    EXPECT_TRUE(keyboard.isDown(0xA0));
    keyboard.release(key("LSHIFT"));
    EXPECT_FALSE(keyboard.isDown(0x10));
    EXPECT_FALSE(keyboard.isDown(0xA0));
}

TEST_F(WindowsKeyboard, RepeatsStartAfterTheDelayAtTheRate) {
    keyboard.setAutoRepeat(true, 250, 50);
    keyboard.press(key("F3"));
    runFor(240, 1);
    EXPECT_EQ(count("F3 repeat"), 0u);
    runFor(1010, 1);  // repeats 250, 300, ... 1200 ms after the press: twenty
    EXPECT_EQ(count("F3 repeat"), 20u);
    keyboard.setAutoRepeat(false);
    runFor(500);
    EXPECT_EQ(count("F3 repeat"), 20u);
}

TEST_F(WindowsKeyboard, SidesAreToldByScanCodeOrExtendedFlag) {
    for (const char* name : {"LSHIFT", "RSHIFT", "LCONTROL", "RCONTROL", "LMENU", "RMENU"}) {
        keyboard.press(key(name));
        keyboard.release(key(name));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "SHIFT down scan=42", "SHIFT up scan=42", "SHIFT down scan=54", "SHIFT up scan=54",
                        "CONTROL down scan=29", "CONTROL up scan=29", "CONTROL down ext scan=29",
                        "CONTROL up ext scan=29", "MENU down alt scan=56", "MENU up scan=56",
                        "MENU down ext alt scan=56", "MENU up ext scan=56"}));
    // Either side holds the generic code down; each side its own.
    keyboard.press(key("LSHIFT"));
    keyboard.press(key("RSHIFT"));
    keyboard.release(key("LSHIFT"));
    EXPECT_TRUE(keyboard.isDown(0x10));
    EXPECT_FALSE(keyboard.isDown(0xA0));
    EXPECT_TRUE(keyboard.isDown(0xA1));
}

// Both sides of a modifier down: the second press finds the generic code
// down, letting go of the first sends nothing, and the one key-up comes at
// the last release with that side's scan code; each side's key state follows
// the key.
struct TwoSides {
    const char* first;
    const char* second;
    std::vector<std::string> sent;
};

class BothSides : public WindowsKeyboard, public ::testing::WithParamInterface<TwoSides> {};

TEST_P(BothSides, TheGenericKeyUpComesAtTheLastRelease) {
    const TwoSides& c = GetParam();
    const sim::PhysicalKey& first = key(c.first);
    const sim::PhysicalKey& second = key(c.second);
    keyboard.press(first);
    keyboard.press(second);
    keyboard.release(first);
    EXPECT_TRUE(keyboard.isDown(first.code));
    EXPECT_FALSE(keyboard.isDown(first.sidedCode));
    EXPECT_TRUE(keyboard.isDown(second.sidedCode));
    EXPECT_EQ(sent.size(), 2u);
    keyboard.release(second);
    EXPECT_FALSE(keyboard.isDown(first.code));
    EXPECT_FALSE(keyboard.isDown(second.sidedCode));
    EXPECT_EQ(sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BothSides,
    ::testing::Values(
        TwoSides{
            "LSHIFT", "RSHIFT", {"SHIFT down scan=42", "SHIFT down scan=54 wasDown", "SHIFT up scan=54"}},
        TwoSides{
            "RSHIFT", "LSHIFT", {"SHIFT down scan=54", "SHIFT down scan=42 wasDown", "SHIFT up scan=42"}},
        TwoSides{"LCONTROL",
                 "RCONTROL",
                 {"CONTROL down scan=29", "CONTROL down ext scan=29 wasDown", "CONTROL up ext scan=29"}},
        TwoSides{"RMENU",
                 "LMENU",
                 {"MENU down ext alt scan=56", "MENU down alt scan=56 wasDown", "MENU up scan=56"}}),
    [](const ::testing::TestParamInfo<TwoSides>& info) {
        return std::string(info.param.first) + "Then" + info.param.second;
    });

// With the focus in another window, keys change the key state and send
// nothing, repeats included; back in the game, the key pressed last and
// still held repeats again, and nothing else is sent.
TEST_F(WindowsKeyboard, WithoutTheFocusOnlyTheKeyStateChanges) {
    keyboard.press(key("LSHIFT"));
    keyboard.setFocus(false);
    keyboard.release(key("LSHIFT"));
    keyboard.press(key("A"));
    runFor(1000);
    EXPECT_FALSE(keyboard.isDown(0x10));
    EXPECT_TRUE(keyboard.isDown(0x41));
    EXPECT_EQ(sent, std::vector<std::string>{"SHIFT down scan=42"});
    keyboard.setFocus(true);
    runFor(100);
    EXPECT_GT(count("A repeat"), 0u);
    EXPECT_EQ(count("A down"), 0u);
    EXPECT_EQ(count("SHIFT up"), 0u);
}

TEST_F(WindowsKeyboard, NumLockDecidesTheKeypadsCodes) {
    keyboard.press(key("NUMPAD8"));
    keyboard.release(key("NUMPAD8"));
    keyboard.press(key("NUMLOCK"));  // off
    keyboard.release(key("NUMLOCK"));
    EXPECT_FALSE(keyboard.numLock());
    for (const char* name : {"NUMPAD8", "NUMPAD2", "NUMPAD5", "NUMPAD0", "DECIMAL", "UP"}) {
        keyboard.press(key(name));
        keyboard.release(key(name));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "NUMPAD8 down scan=72", "NUMPAD8 up scan=72", "NUMLOCK down ext scan=69",
                        "NUMLOCK up ext scan=69", "UP down scan=72", "UP up scan=72", "DOWN down scan=80",
                        "DOWN up scan=80", "CLEAR down scan=76", "CLEAR up scan=76", "INSERT down scan=82",
                        "INSERT up scan=82", "DELETE down scan=83", "DELETE up scan=83",
                        "UP down ext scan=72", "UP up ext scan=72"}));
}

// With NumLock on, Shift held turns the keypad's digits into navigation keys,
// and Windows tells the handler Shift went up around them.
TEST_F(WindowsKeyboard, ShiftWithNumLockOnWrapsTheKeypadKey) {
    keyboard.press(key("LSHIFT"));
    keyboard.press(key("NUMPAD2"));
    EXPECT_FALSE(keyboard.isDown(0x10));
    keyboard.release(key("NUMPAD2"));
    EXPECT_TRUE(keyboard.isDown(0x10));
    keyboard.release(key("LSHIFT"));
    EXPECT_EQ(sent, (std::vector<std::string>{"SHIFT down scan=42", "SHIFT up scan=42", "DOWN down scan=80",
                                              "DOWN up scan=80", "SHIFT down scan=42", "SHIFT up scan=42"}));
}

TEST_F(WindowsKeyboard, ANamedKeyIsAKeyOfTheKeyboard) {
    EXPECT_STREQ(sim::findPhysicalKey("shift")->name, "LSHIFT");
    EXPECT_STREQ(sim::findPhysicalKey("162")->name, "LCONTROL");
    EXPECT_STREQ(sim::findPhysicalKey("104")->name, "NUMPAD8");
    for (const char* none : {"01", "02", "04", "05", "06", "255", "LBUTTON", ""}) {
        EXPECT_EQ(sim::findPhysicalKey(none), nullptr) << none;
    }
    for (std::uint32_t mouse : {1u, 2u, 4u, 5u, 6u}) EXPECT_EQ(sim::physicalKeyForCode(mouse), nullptr);
}

}  // namespace
