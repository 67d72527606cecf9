// The game's control layer as read from its control list: the whole list, the
// keys and buttons of known rows, how the list's input names become key codes
// and buttons, the pad's button names, and the lookup from an input to the
// controls bound to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "sim/game/control_bindings.h"

namespace {

using sim::PadButton;

TEST(ControlList, HoldsEveryControlOfTheListByIndex) {
    const auto& controls = sim::gameControls();
    ASSERT_EQ(controls.size(), 361u);
    std::set<std::string> names;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        EXPECT_EQ(controls[index].id, static_cast<std::int32_t>(index));
        names.insert(controls[index].name);
    }
    EXPECT_EQ(names.size(), controls.size());
    EXPECT_EQ(controls.front().name, "INPUT_NEXT_CAMERA");
    EXPECT_EQ(controls.back().name, "INPUT_HUDMARKER_SELECT");
}

struct KnownRow {
    std::int32_t id;
    const char* name;
    std::vector<std::uint32_t> keys;
    std::optional<PadButton> pad;
};

void PrintTo(const KnownRow& row, std::ostream* out) { *out << row.name; }

class KnownControl : public ::testing::TestWithParam<KnownRow> {};

TEST_P(KnownControl, HasItsDefaultKeysAndButton) {
    const KnownRow& row = GetParam();
    const sim::GameControl& control = sim::gameControls().at(static_cast<std::size_t>(row.id));
    EXPECT_EQ(control.name, row.name);
    EXPECT_EQ(control.keys, row.keys);
    EXPECT_EQ(control.pad, row.pad);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KnownControl,
    ::testing::Values(KnownRow{170, "INPUT_SAVE_REPLAY_CLIP", {0x72}, PadButton::b},
                      // The right mouse button is the third input in the list: no key.
                      KnownRow{177, "INPUT_CELLPHONE_CANCEL", {0x08, 0x1B}, PadButton::b},
                      KnownRow{27, "INPUT_PHONE", {0x26}, PadButton::dpadUp},
                      KnownRow{111, "INPUT_VEH_FLY_PITCH_UP_ONLY", {0x68}, std::nullopt},  // the left stick
                      // Enter and Enter on the number pad are one key code.
                      KnownRow{201, "INPUT_FRONTEND_ACCEPT", {0x0D}, PadButton::a},
                      KnownRow{243, "INPUT_ENTER_CHEAT_CODE", {0xC0}, std::nullopt},
                      KnownRow{169, "INPUT_SELECT_CHARACTER_MULTIPLAYER", {0x77}, std::nullopt},
                      KnownRow{10, "INPUT_SCRIPTED_FLY_ZUP", {0x21}, PadButton::lt},
                      KnownRow{21, "INPUT_SPRINT", {0x10}, PadButton::a},
                      KnownRow{199, "INPUT_FRONTEND_PAUSE", {0x50}, PadButton::start},
                      KnownRow{1, "INPUT_LOOK_LR", {}, std::nullopt},
                      KnownRow{358, "INPUT_QUAD_LOCO_REVERSE", {}, PadButton::rb},
                      KnownRow{360, "INPUT_HUDMARKER_SELECT", {}, std::nullopt}),
    [](const ::testing::TestParamInfo<KnownRow>& info) { return std::string(info.param.name); });

struct ListedKeyCase {
    const char* name;
    bool known;
    std::optional<std::uint32_t> key;
};

class ListedKeyName : public ::testing::TestWithParam<ListedKeyCase> {};

TEST_P(ListedKeyName, IsReadAsItsKeyCode) {
    const ListedKeyCase& c = GetParam();
    std::optional<std::uint32_t> key = 0xFFu;
    EXPECT_EQ(sim::keyOfListedInput(c.name, key), c.known) << c.name;
    if (c.known) {
        EXPECT_EQ(key, c.key) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ListedKeyName,
    ::testing::Values(ListedKeyCase{"NUMPAD 8", true, 0x68}, ListedKeyCase{"NUMPAD 0", true, 0x60},
                      ListedKeyCase{"F3", true, 0x72}, ListedKeyCase{"F11", true, 0x7A},
                      ListedKeyCase{"F8 (CONSOLE)", true, 0x77}, ListedKeyCase{"BACKSPACE", true, 0x08},
                      ListedKeyCase{"ESC", true, 0x1B}, ListedKeyCase{"ENTER", true, 0x0D},
                      ListedKeyCase{"NUMPAD ENTER", true, 0x0D}, ListedKeyCase{"LEFT SHIFT", true, 0x10},
                      ListedKeyCase{"LEFT CTRL", true, 0x11}, ListedKeyCase{"LEFT CONTROL", true, 0x11},
                      ListedKeyCase{"LEFT ALT", true, 0x12}, ListedKeyCase{"ARROW UP", true, 0x26},
                      ListedKeyCase{"ARROW RIGHT", true, 0x27}, ListedKeyCase{"PAGE UP", true, 0x21},
                      ListedKeyCase{"PAGEUP", true, 0x21}, ListedKeyCase{"PAGEDOWN", true, 0x22},
                      ListedKeyCase{"NUMPAD +", true, 0x6B}, ListedKeyCase{"NUMPAD-", true, 0x6D},
                      ListedKeyCase{"SPACEBAR", true, 0x20}, ListedKeyCase{"TAB", true, 0x09},
                      ListedKeyCase{"CAPSLOCK", true, 0x14}, ListedKeyCase{"[", true, 0xDB},
                      ListedKeyCase{"]", true, 0xDD}, ListedKeyCase{"~", true, 0xC0},
                      ListedKeyCase{"`", true, 0xC0}, ListedKeyCase{"-", true, 0xBD},
                      ListedKeyCase{"7", true, 0x37}, ListedKeyCase{"E", true, 0x45},
                      ListedKeyCase{"LEFT MOUSE BUTTON", true, std::nullopt},
                      ListedKeyCase{"SCROLLWHEEL BUTTON (PRESS)", true, std::nullopt},
                      ListedKeyCase{"MOUSE DOWN", true, std::nullopt},
                      ListedKeyCase{"F25", false, std::nullopt}, ListedKeyCase{"e", false, std::nullopt},
                      ListedKeyCase{"NUMPAD ENTR", false, std::nullopt},
                      ListedKeyCase{"MOUSE", false, std::nullopt}),
    [](const ::testing::TestParamInfo<ListedKeyCase>& info) { return "case" + std::to_string(info.index); });

TEST(ListedPadInput, ButtonsByTheListsNamesAndSticksAsNoButton) {
    std::optional<PadButton> button;
    EXPECT_TRUE(sim::buttonOfListedInput("DPAD UP", button));
    EXPECT_EQ(button, PadButton::dpadUp);
    EXPECT_TRUE(sim::buttonOfListedInput("RB", button));
    EXPECT_EQ(button, PadButton::rb);
    EXPECT_TRUE(sim::buttonOfListedInput("LEFT STICK", button));
    EXPECT_EQ(button, std::nullopt);
    EXPECT_FALSE(sim::buttonOfListedInput("PADDLE", button));
}

TEST(PadButtonNames, EveryButtonByItsNameInAnyLetterCase) {
    const char* names[] = {"A",  "B",  "X",    "Y",     "LB",      "RB",        "LT",        "RT",
                           "L3", "R3", "BACK", "START", "DPAD_UP", "DPAD_DOWN", "DPAD_LEFT", "DPAD_RIGHT"};
    ASSERT_EQ(std::size(names), sim::padButtonCount);
    for (std::size_t index = 0; index < sim::padButtonCount; ++index) {
        const auto button = static_cast<PadButton>(index);
        EXPECT_STREQ(sim::padButtonName(button), names[index]);
        EXPECT_EQ(sim::padButtonFromName(names[index]), button);
        std::string lower = names[index];
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(sim::padButtonFromName(lower), button) << lower;
    }
    for (const char* other : {"", "DPAD UP", "DPADUP", "LEFT_STICK", "Z", "A "}) {
        EXPECT_EQ(sim::padButtonFromName(other), std::nullopt) << '"' << other << '"';
    }
}

TEST(BoundControls, AnInputFindsEveryControlBoundToItAscending) {
    EXPECT_EQ(sim::controlsOfKey(0x72), (std::vector<std::int32_t>{170}));
    EXPECT_EQ(sim::controlsOfKey(0x08), (std::vector<std::int32_t>{177, 194, 202}));
    EXPECT_TRUE(sim::controlsOfKey(0xE8).empty());
    EXPECT_EQ(sim::controlsOfButton(PadButton::b),
              (std::vector<std::int32_t>{45, 57, 80, 140, 170, 177, 194, 202, 225, 263}));
    // The lookup and the table agree on every binding.
    std::size_t bindings = 0, found = 0;
    for (const sim::GameControl& control : sim::gameControls()) {
        std::vector<const std::vector<std::int32_t>*> lists;
        for (const std::uint32_t key : control.keys) lists.push_back(&sim::controlsOfKey(key));
        if (control.pad) lists.push_back(&sim::controlsOfButton(*control.pad));
        for (const auto* list : lists) {
            ++bindings;
            found += std::count(list->begin(), list->end(), control.id) == 1 ? 1 : 0;
            EXPECT_TRUE(std::is_sorted(list->begin(), list->end()));
        }
    }
    EXPECT_EQ(found, bindings);
    std::size_t listed = 0;
    for (std::uint32_t key = 0; key < 256; ++key) listed += sim::controlsOfKey(key).size();
    for (std::size_t index = 0; index < sim::padButtonCount; ++index) {
        listed += sim::controlsOfButton(static_cast<PadButton>(index)).size();
    }
    EXPECT_EQ(listed, bindings);
}

}  // namespace
