// The table of menu entries: a row with a member left out is no row, the count
// and the rows' tops follow from the table, and each entry's action posts the
// texts the hosts' list names for it (menuEntryPosts) and no others.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "menu/menu_entries.h"
#include "state/plugin_state.h"
#include "tests/support/game_fixture.h"

namespace {

// A member left out of an aggregate row is value-initialised: a null caption
// or action, an AfterSelect of 0. Each stand-in below is one such row; in
// builds with warnings as errors a row written short does not even compile
// (-Wmissing-field-initializers).
void anAction() {}
constexpr MenuEntry whole[] = {{"Entry", anAction, AfterSelect::menuStaysOpen}};
constexpr MenuEntry noCaption[] = {{nullptr, anAction, AfterSelect::menuStaysOpen}};
constexpr MenuEntry emptyCaption[] = {{"", anAction, AfterSelect::menuStaysOpen}};
constexpr MenuEntry noAction[] = {{"Entry", nullptr, AfterSelect::menuStaysOpen}};
constexpr MenuEntry noAfter[] = {{"Entry", anAction, AfterSelect{}}};
constexpr MenuEntry secondRowShort[] = {{"Entry", anAction, AfterSelect::menuCloses},
                                        {"Other", anAction, AfterSelect{}}};
static_assert(everyRowIsWhole(whole));
static_assert(!everyRowIsWhole(noCaption));
static_assert(!everyRowIsWhole(emptyCaption));
static_assert(!everyRowIsWhole(noAction));
static_assert(!everyRowIsWhole(noAfter));
static_assert(!everyRowIsWhole(secondRowShort));

static_assert(menuEntryCount == static_cast<std::int32_t>(sizeof menuEntries / sizeof menuEntries[0]));

TEST(MenuEntryTable, EachRowStarts36PixelsBelowTheOneBefore) {
    EXPECT_EQ(menuEntryTop(0), 60.0f);
    for (std::int32_t i = 1; i < menuEntryCount; ++i) EXPECT_EQ(menuEntryTop(i) - menuEntryTop(i - 1), 36.0f);
}

class EntryPosts : public testing_support::GameTest, public ::testing::WithParamInterface<std::int32_t> {
protected:
    EntryPosts() { pluginState.settingsLoaded = true; }

    // Runs an action on the script, the frames it waits included.
    void select(void (*action)()) {
        bool done = false;
        runOnScript([&done, action] {
            action();
            done = true;
        });
        for (int frame = 0; frame < 400 && !done; ++frame) runtime.runFrame();
        ASSERT_TRUE(done);
    }
};

// On foot and in a vehicle, with the drift key Shift and another, then with
// models that never load: each action twice, so that a switch goes on and off
// again.
TEST_P(EntryPosts, EveryTextItPostsIsListedAndEveryListedTextIsPosted) {
    const MenuEntry& entry = menuEntries[GetParam()];
    for (const bool modelsLoad : {true, false}) {
        if (!modelsLoad) {
            for (const VehicleSpawn& spawn : {futoSpawn, kurumaSpawn}) {
                game.dropModel(spawn.modelName);
                game.setModelNeverLoads(spawn.modelName);
            }
        }
        for (const bool inVehicle : {false, true}) {
            for (const std::int32_t keyDrift : {16, 17}) {
                if (inVehicle) {
                    game.enterNewVehicle("SULTAN");
                } else {
                    game.leaveVehicle();
                }
                pluginState.settings.keyDrift = keyDrift;
                select(entry.select);
                select(entry.select);
            }
        }
    }
    std::set<std::string> listed;
    for (const char* text : menuEntryPosts(GetParam()).texts) {
        if (text != nullptr) listed.insert(text);
    }
    const std::set<std::string> posted(game.notifications().begin(), game.notifications().end());
    EXPECT_EQ(posted, listed);
}

INSTANTIATE_TEST_SUITE_P(Table, EntryPosts, ::testing::Range(std::int32_t{0}, menuEntryCount),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                             std::string name;
                             for (const char* c = menuEntries[info.param].caption; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

}  // namespace
