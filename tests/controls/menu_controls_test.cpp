// Which of the game's controls the open menu keeps from the game, worked out
// from the settings through the game's default bindings. The expected lists
// are read off the public list of the game's controls by hand.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/menu_controls.h"
#include "state/plugin_state.h"

namespace {

std::vector<std::uint16_t> menuControls() {
    return {pluginState.menuControls, pluginState.menuControls + pluginState.menuControlCount};
}
std::vector<std::uint16_t> chordControls() {
    return {pluginState.chordControls, pluginState.chordControls + pluginState.chordControlCount};
}

// Every menu input off: only Backspace, which is always a back key, is left.
Settings everyInputOff() {
    Settings settings;
    for (std::int32_t* key : {&settings.keyOpenMenu, &settings.keyM_UP, &settings.keyM_DOWN,
                              &settings.keyM_SELECT, &settings.keyM_BACK}) {
        *key = 255;
    }
    for (std::int32_t* button : {&settings.padOpenMenuHold, &settings.padOpenMenuPress, &settings.padM_UP,
                                 &settings.padM_DOWN, &settings.padM_SELECT, &settings.padM_BACK}) {
        *button = -1;
    }
    return settings;
}

struct DeriveCase {
    const char* name;
    std::function<Settings()> settings;
    std::vector<std::uint16_t> menu;
    std::vector<std::uint16_t> chord;
};

void PrintTo(const DeriveCase& c, std::ostream* out) { *out << c.name; }

class MenuControls : public ::testing::TestWithParam<DeriveCase> {
protected:
    void SetUp() override { pluginState = PluginState{}; }
};

TEST_P(MenuControls, AreTheControlsBoundToTheMenusInputs) {
    deriveMenuControls(GetParam().settings());
    EXPECT_EQ(menuControls(), GetParam().menu);
    EXPECT_EQ(chordControls(), GetParam().chord);
    EXPECT_TRUE(pluginState.menuControlsReady);
}

const std::vector<std::uint16_t> backspaceControls = {177, 194, 202};

INSTANTIATE_TEST_SUITE_P(
    Settings, MenuControls,
    ::testing::Values(
        // F3, numeric keypad 8, 2, 5, 0, Backspace; RB, DPAD_RIGHT, DPAD_UP,
        // DPAD_DOWN, A, B. Not 199 and 200, the pause menu, which START and
        // Esc reach; not the drift key or button.
        DeriveCase{
            "Defaults",
            [] { return Settings{}; },
            {14,  18,  19,  20,  21,  27,  42,  43,  44,  45,  46,  48,  51,  54,  55,  57,  69,  70,  73,
             74,  76,  80,  90,  101, 102, 103, 104, 105, 110, 111, 112, 114, 118, 119, 120, 126, 127, 128,
             132, 134, 136, 137, 140, 141, 153, 154, 170, 172, 173, 175, 176, 177, 183, 187, 188, 190, 191,
             194, 201, 202, 206, 211, 213, 215, 223, 225, 227, 232, 233, 235, 255, 258, 262, 263, 264, 288,
             298, 300, 301, 303, 307, 309, 311, 313, 314, 337, 344, 345, 347, 353, 354, 355, 356, 357, 358},
            {14, 46, 51, 54, 74, 101, 103, 104, 119, 175, 190, 235, 262, 307, 313, 344, 355, 356}},
        DeriveCase{"EveryInputOffLeavesBackspace", everyInputOff, backspaceControls, {}},
        // A side's code stands for the generic key the game's list binds.
        DeriveCase{"LeftShiftAsSelect",
                   [] {
                       Settings settings = everyInputOff();
                       settings.keyM_SELECT = 0xA0;
                       return settings;
                   },
                   {21, 61, 131, 155, 177, 194, 202, 209, 254, 340, 352},
                   {}},
        // START drives the pause menu (199), which stays reachable, and the
        // replay controls' 318.
        DeriveCase{"StartAsTheChordsButton",
                   [] {
                       Settings settings = everyInputOff();
                       settings.padOpenMenuPress = 199;
                       return settings;
                   },
                   {177, 194, 202, 318},
                   {318}},
        // A control index of the game's: the button that drives it counts.
        DeriveCase{"CellphoneSelectStandsForA",
                   [] {
                       Settings settings = everyInputOff();
                       settings.padM_SELECT = 176;  // INPUT_CELLPHONE_SELECT, driven by A
                       return settings;
                   },
                   {18,  21,  70,  73,  105, 114, 120, 132, 136, 137, 141, 154, 176, 177, 191, 194,
                    201, 202, 215, 223, 255, 258, 264, 288, 298, 301, 337, 345, 353, 354, 357},
                   {}},
        DeriveCase{"ControlIndicesBeyondTheGamesAreOff",
                   [] {
                       Settings settings = everyInputOff();
                       settings.padM_SELECT = 361;
                       settings.padM_BACK = 100000;
                       return settings;
                   },
                   backspaceControls,
                   {}}),
    [](const ::testing::TestParamInfo<DeriveCase>& info) { return std::string(info.param.name); });

}  // namespace
