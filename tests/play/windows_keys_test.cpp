// The play window's one table from SDL's keys to Windows' virtual-key codes,
// and the recording's lines for them.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "sim/play/recording.h"
#include "sim/play/windows_keys.h"
#include "sim/scenario/scenario.h"

namespace {

// The SDL scancode, with the Windows virtual-key code, scan code and extended flag that
// windowsKeyFor must give for it.
struct Expected {
    SDL_Scancode sdl;
    std::uint32_t virtualKey;
    std::uint8_t scanCode;
    bool extended;
};

TEST(windows_keys, KeysArriveWithTheirWindowsCodes) {
    // Return and keypad Enter share 0x0D and 0x1C and differ only by extended. Right Ctrl and
    // right Alt differ from the left ones only by extended, while the two shifts differ by scan
    // code.
    const Expected cases[] = {
        {SDL_SCANCODE_F3, 0x72, 0x3D, false},       {SDL_SCANCODE_F24, 0x87, 0x76, false},
        {SDL_SCANCODE_KP_0, 0x60, 0x52, false},     {SDL_SCANCODE_KP_2, 0x62, 0x50, false},
        {SDL_SCANCODE_KP_5, 0x65, 0x4C, false},     {SDL_SCANCODE_KP_8, 0x68, 0x48, false},
        {SDL_SCANCODE_KP_9, 0x69, 0x49, false},     {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E, false},
        {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x35, true}, {SDL_SCANCODE_KP_ENTER, 0x0D, 0x1C, true},
        {SDL_SCANCODE_RETURN, 0x0D, 0x1C, false},   {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E, false},
        {SDL_SCANCODE_LSHIFT, 0x10, 0x2A, false},   {SDL_SCANCODE_RSHIFT, 0x10, 0x36, false},
        {SDL_SCANCODE_LCTRL, 0x11, 0x1D, false},    {SDL_SCANCODE_RCTRL, 0x11, 0x1D, true},
        {SDL_SCANCODE_LALT, 0x12, 0x38, false},     {SDL_SCANCODE_RALT, 0x12, 0x38, true},
        {SDL_SCANCODE_UP, 0x26, 0x48, true},        {SDL_SCANCODE_A, 0x41, 0x1E, false},
        {SDL_SCANCODE_Z, 0x5A, 0x2C, false},        {SDL_SCANCODE_0, 0x30, 0x0B, false},
        {SDL_SCANCODE_9, 0x39, 0x0A, false},        {SDL_SCANCODE_SPACE, 0x20, 0x39, false},
    };
    for (const Expected& want : cases) {
        // Names the key in any failure inside this iteration.
        SCOPED_TRACE(SDL_GetScancodeName(want.sdl));
        const sim::WindowsKey* key = sim::windowsKeyFor(want.sdl);
        // ASSERT stops at a missing row, because key->key is dereferenced below.
        ASSERT_NE(key, nullptr);
        ASSERT_NE(key->key, nullptr);
        EXPECT_EQ(key->key->code, want.virtualKey);
        EXPECT_EQ(key->key->scanCode, want.scanCode);
        EXPECT_EQ(key->key->extended, want.extended);
    }
}

TEST(windows_keys, KeysWithoutAWindowsCodeAreLeftOut) {
    // Each of these scancodes must have no row at all.
    for (SDL_Scancode sdl : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_KP_EQUALS, SDL_SCANCODE_AC_SEARCH,
                             SDL_SCANCODE_MODE, SDL_SCANCODE_KP_LEFTPAREN}) {
        EXPECT_EQ(sim::windowsKeyFor(sdl), nullptr) << SDL_GetScancodeName(sdl);
    }
}

// One row a key, and Windows tells the keys apart: no two rows give the same
// code, scan code and extended flag.
TEST(windows_keys, EachKeyHasOneRowAndAWindowsIdentityOfItsOwn) {
    std::set<SDL_Scancode> keys;
    std::set<std::tuple<std::uint32_t, std::uint8_t, bool>> identities;
    // keys catches a second row for the same SDL scancode, and identities catches two SDL keys
    // mapped to one Windows key.
    for (const sim::WindowsKey& key : sim::windowsKeys()) {
        EXPECT_TRUE(keys.insert(key.sdl).second) << SDL_GetScancodeName(key.sdl);
        ASSERT_NE(key.key, nullptr) << SDL_GetScancodeName(key.sdl);
        EXPECT_TRUE(identities.insert({key.key->code, key.key->scanCode, key.key->extended}).second)
            << SDL_GetScancodeName(key.sdl);
        // Virtual-key codes must stay below 255.
        EXPECT_LT(key.key->code, 255u) << SDL_GetScancodeName(key.sdl);
    }
}

// Every key of the table, pressed and released, is written as a line that the
// scenario language reads back as the same key.
TEST(windows_keys, RecordedKeyLinesReadBackAsTheSameEvents) {
    // Pairs each recorded action with the scenario op its line must parse to.
    const std::pair<sim::KeyAction, sim::Op> actions[] = {
        {sim::KeyAction::press, sim::Op::Press},
        {sim::KeyAction::release, sim::Op::Release},
    };
    for (const sim::WindowsKey& key : sim::windowsKeys()) {
        for (const auto& [action, op] : actions) {
            sim::KeyStroke stroke;
            stroke.key = key.key;
            stroke.action = action;
            const std::string line = sim::Recording::keyCommand(stroke);
            sim::Scenario scenario;
            std::string error;
            // The line, with a newline added, is parsed as a whole scenario, so it must give
            // exactly one command.
            ASSERT_TRUE(sim::parseScenario(line + "\n", "recorded.scn", scenario, error))
                << line << ": " << error;
            ASSERT_EQ(scenario.commands.size(), 1u) << line;
            EXPECT_EQ(scenario.commands[0].op, op) << line;
            // The parsed command must name the same key entry as the table row.
            EXPECT_EQ(scenario.commands[0].key, key.key) << line;
        }
    }
}

}  // namespace
