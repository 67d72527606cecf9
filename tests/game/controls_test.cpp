// The game's controls as the keyboard and the pad move them: the control
// natives' answers across frames, the device used last, where a frame's inputs
// begin and end, and the game acting on a control when a bound input goes
// down, unless the script disabled the control in that frame.
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "sim/game/control_bindings.h"
#include "tests/support/game_fixture.h"

namespace {

using sim::PadButton;

constexpr UINT64 isDisabledControlPressedHash = 0xE2587F8CBBD87B1D;
constexpr UINT64 isDisabledControlJustPressedHash = 0x91AEF906BCA88877;
constexpr UINT64 isDisabledControlJustReleasedHash = 0x305C8DCD79DA8B0F;
constexpr UINT64 disableControlActionHash = 0xFE99B66D079CF6BC;
constexpr UINT64 isUsingKeyboardAndMouseHash = 0xA571D46727E2B718;

constexpr std::uint32_t keyBackspace = 0x08, keyEscape = 0x1B, keyF3 = 0x72;
constexpr UINT64 cellphoneCancel = 177;  // Backspace, Esc and B

// One call as the plugin makes it, from the script; its boolean answer.
bool callOnScript(UINT64 hash, std::initializer_list<UINT64> slots) {
    nativeInit(hash);
    for (const UINT64 slot : slots) nativePush64(slot);
    return static_cast<std::uint32_t>(nativeCall()[0]) == 1;
}

struct Input {
    bool pad;
    std::uint32_t code;  // a key code, or a PadButton
    bool down;
};

Input keyDown(std::uint32_t key) { return {false, key, true}; }
Input keyUp(std::uint32_t key) { return {false, key, false}; }
Input padDown(PadButton button) { return {true, static_cast<std::uint32_t>(button), true}; }
Input padUp(PadButton button) { return {true, static_cast<std::uint32_t>(button), false}; }

std::string acted(std::int32_t id) {
    return "game-control id=" + std::to_string(id) +
           " name=" + sim::gameControls()[static_cast<std::size_t>(id)].name;
}

class Controls : public testing_support::GameTest {
protected:
    // Key events go through the runtime, as every sender's do.
    void send(const std::vector<Input>& inputs) {
        for (const Input& input : inputs) {
            if (!input.pad) {
                runtime.sendKeyEvent(input.code, !input.down);
            } else if (input.down) {
                game.padPress(static_cast<PadButton>(input.code));
            } else {
                game.padRelease(static_cast<PadButton>(input.code));
            }
        }
    }
};

// --- pressed, just pressed, just released ----------------------------------

struct StateStep {
    std::vector<Input> before;  // sent before the frame
    bool pressed, justPressed, justReleased;
};

struct StateCase {
    const char* name;
    std::vector<StateStep> steps;
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class ControlState : public Controls, public ::testing::WithParamInterface<StateCase> {};

// Every group reads the same inputs: the answers are asked in each.
TEST_P(ControlState, FollowsTheBoundInputsFrameByFrame) {
    int frame = 0;
    for (const StateStep& step : GetParam().steps) {
        ++frame;
        send(step.before);
        runOnScript([&] {
            for (const UINT64 group : {0u, 1u, 2u}) {
                EXPECT_EQ(callOnScript(isDisabledControlPressedHash, {group, cellphoneCancel}), step.pressed)
                    << "step " << frame << ", group " << group;
                EXPECT_EQ(callOnScript(isDisabledControlJustPressedHash, {group, cellphoneCancel}),
                          step.justPressed)
                    << "step " << frame << ", group " << group;
                EXPECT_EQ(callOnScript(isDisabledControlJustReleasedHash, {group, cellphoneCancel}),
                          step.justReleased)
                    << "step " << frame << ", group " << group;
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlState,
    ::testing::Values(StateCase{"KeyPressHeldAndReleased",
                                {{{keyDown(keyBackspace)}, true, true, false},
                                 {{}, true, false, false},
                                 {{keyUp(keyBackspace)}, false, false, true},
                                 {{}, false, false, false}}},
                      StateCase{"PadPressHeldAndReleased",
                                {{{padDown(PadButton::b)}, true, true, false},
                                 {{}, true, false, false},
                                 {{padUp(PadButton::b)}, false, false, true},
                                 {{}, false, false, false}}},
                      StateCase{"ReleasedOnlyWhenNoBoundInputIsDown",
                                {{{keyDown(keyBackspace)}, true, true, false},
                                 {{keyDown(keyEscape)}, true, true, false},
                                 {{keyUp(keyBackspace)}, true, false, false},
                                 {{padDown(PadButton::b)}, true, true, false},
                                 {{keyUp(keyEscape)}, true, false, false},
                                 {{padUp(PadButton::b)}, false, false, true}}},
                      StateCase{"PressAndReleaseBetweenTwoFrames",
                                {{{keyDown(keyEscape), keyUp(keyEscape)}, false, true, true},
                                 {{}, false, false, false}}},
                      StateCase{"AKeyRepeatIsNoNewPress",
                                {{{keyDown(keyBackspace)}, true, true, false},
                                 {{keyDown(keyBackspace)}, true, false, false}}},
                      StateCase{"AButtonPressedTwiceIsOnePress",
                                {{{padDown(PadButton::b)}, true, true, false},
                                 {{padDown(PadButton::b)}, true, false, false}}},
                      StateCase{"AReleaseOfAnInputThatIsNotDown",
                                {{{keyUp(keyBackspace), padUp(PadButton::b)}, false, false, false}}},
                      StateCase{"InputsBoundElsewhere",
                                {{{keyDown(keyF3), padDown(PadButton::a)}, false, false, false},
                                 {{keyUp(keyF3), padUp(PadButton::a)}, false, false, false}}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// An input that arrives while a frame runs belongs to the next frame: the
// frame in progress keeps answering what it took at its start, and the game
// acts on the control at the end of the next frame.
TEST_F(Controls, AnInputDuringAFrameBelongsToTheNext) {
    bool before = true, after = true;
    runOnScript([&] {
        before = callOnScript(isDisabledControlPressedHash, {0, 170});
        runtime.sendKeyEvent(keyF3, false);
        after = callOnScript(isDisabledControlPressedHash, {0, 170});
    });
    EXPECT_FALSE(before);
    EXPECT_FALSE(after);
    EXPECT_TRUE(newEvents().empty());
    EXPECT_TRUE(game.keyDown(keyF3));
    bool pressed = false, justPressed = false;
    runOnScript([&] {
        pressed = callOnScript(isDisabledControlPressedHash, {0, 170});
        justPressed = callOnScript(isDisabledControlJustPressedHash, {0, 170});
    });
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(justPressed);
    EXPECT_EQ(newEvents(), (std::vector<std::string>{acted(170)}));
    ASSERT_FALSE(game.events().empty());
    EXPECT_EQ(game.events().back().frame, runtime.frame());
}

// --- the device used last ---------------------------------------------------

struct DeviceStep {
    std::vector<Input> before;
    bool keyboard;  // what isUsingKeyboardAndMouse answers in the next frame
};

struct DeviceCase {
    const char* name;
    std::vector<DeviceStep> steps;
};

void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.name; }

class DeviceUsedLast : public Controls, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceUsedLast, IsTheDeviceOfTheLastEvent) {
    int frame = 0;
    for (const DeviceStep& step : GetParam().steps) {
        ++frame;
        send(step.before);
        EXPECT_EQ(game.usingKeyboard(), step.keyboard) << "step " << frame;
        bool keyboard = !step.keyboard;
        runOnScript([&] { keyboard = callOnScript(isUsingKeyboardAndMouseHash, {2}); });
        EXPECT_EQ(keyboard, step.keyboard) << "step " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceUsedLast,
    ::testing::Values(DeviceCase{"TheKeyboardAtTheStart", {{{}, true}}},
                      DeviceCase{"APadPressThenAKeyPress",
                                 {{{padDown(PadButton::a)}, false}, {{}, false}, {{keyDown(keyF3)}, true}}},
                      DeviceCase{"ReleasesAndRepeatsCountToo",
                                 {{{keyDown(keyF3), padDown(PadButton::a)}, false},
                                  {{keyDown(keyF3)}, true},
                                  {{padUp(PadButton::a)}, false},
                                  {{keyUp(keyF3)}, true},
                                  {{padUp(PadButton::x)}, false}}},
                      DeviceCase{"TheLastOfSeveralEventsBetweenFrames",
                                 {{{keyDown(keyF3), padDown(PadButton::a), keyUp(keyF3)}, true},
                                  {{keyDown(keyF3), padUp(PadButton::a)}, false}}}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

// The frame in progress keeps the device it took at its start.
TEST_F(Controls, TheDeviceChangesForTheNextFrame) {
    bool during = false;
    runOnScript([&] {
        game.padPress(PadButton::a);
        during = callOnScript(isUsingKeyboardAndMouseHash, {2});
    });
    EXPECT_TRUE(during);
    EXPECT_FALSE(game.usingKeyboard());
    EXPECT_TRUE(game.padDown(PadButton::a));
}

// --- the game acting on its controls ----------------------------------------

struct Disable {
    UINT64 group, control;
};

struct ActStep {
    std::vector<Input> before;
    std::vector<Disable> disable;     // by the script, in the frame
    std::vector<std::int32_t> acted;  // the controls the game acts on, in order
};

struct ActCase {
    const char* name;
    std::vector<ActStep> steps;
};

void PrintTo(const ActCase& c, std::ostream* out) { *out << c.name; }

class GameActs : public Controls, public ::testing::WithParamInterface<ActCase> {};

TEST_P(GameActs, OnControlsWhoseInputWentDownUnlessDisabled) {
    int frame = 0;
    for (const ActStep& step : GetParam().steps) {
        ++frame;
        send(step.before);
        runOnScript([&] {
            for (const Disable& d : step.disable)
                callOnScript(disableControlActionHash, {d.group, d.control, 1});
        });
        std::vector<std::string> expected;
        for (const std::int32_t id : step.acted) expected.push_back(acted(id));
        EXPECT_EQ(newEvents(), expected) << "step " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameActs,
    ::testing::Values(
        ActCase{"AKeyPressActsOnceWhileHeld",
                {{{keyDown(keyF3)}, {}, {170}},
                 {{}, {}, {}},
                 {{keyDown(keyF3)}, {}, {}},
                 {{keyUp(keyF3)}, {}, {}}}},
        ActCase{"APressAfterAReleaseActsAgain",
                {{{keyDown(keyF3)}, {}, {170}}, {{keyUp(keyF3)}, {}, {}}, {{keyDown(keyF3)}, {}, {170}}}},
        ActCase{"APadPressActsOnEveryBoundControlAscending",
                {{{padDown(PadButton::b)}, {}, {45, 57, 80, 140, 170, 177, 194, 202, 225, 263}}}},
        ActCase{"DisablingInThePressFrameSuppressesThatControlOnly",
                {{{keyDown(keyBackspace)}, {{0, 177}}, {194, 202}}}},
        ActCase{"DisablingInAnyGroupSuppresses",
                {{{keyDown(keyBackspace)}, {{0, 177}, {1, 194}, {2, 202}}, {}}}},
        ActCase{"DisablingLastsOneFrame", {{{}, {{0, 170}}, {}}, {{keyDown(keyF3)}, {}, {170}}}},
        ActCase{"DisablingAfterThePressFrameIsTooLate",
                {{{keyDown(keyF3)}, {}, {170}}, {{keyUp(keyF3)}, {{0, 170}}, {}}}},
        ActCase{"EachBoundInputGoingDownActs",
                {{{keyDown(keyBackspace)}, {}, {177, 194, 202}},
                 {{keyDown(keyEscape)}, {}, {177, 200, 202, 322}}}},
        ActCase{"APressAndReleaseBetweenFramesActs", {{{keyDown(keyF3), keyUp(keyF3)}, {}, {170}}}}),
    [](const ::testing::TestParamInfo<ActCase>& info) { return std::string(info.param.name); });

}  // namespace
