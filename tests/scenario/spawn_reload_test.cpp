// A save loaded in the one frame between a spawned vehicle standing, the
// player at its wheel, and the spawn's last wait returning: that wait comes
// back to a replaced life, which must end there. Giving the model and the
// vehicle back or posting the spawn's notification would reach, from the old
// fibre, into a session that no longer holds them. Both orders of the
// replaced life's last pass and the new life's first run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "menu/menu_entries.h"
#include "sim/common/scratch_folder.h"
#include "sim/scenario/menu_view.h"
#include "state/plugin_state.h"
#include "tests/support/game_fixture.h"

namespace {

using Order = sim::Runtime::ReplacedLifeOrder;

constexpr std::uint32_t F3 = 114, NUM5 = 101;

std::int32_t entryIndex(const char* caption) {
    for (std::int32_t i = 0; i < menuEntryCount; ++i) {
        if (std::strcmp(menuEntries[i].caption, caption) == 0) return i;
    }
    ADD_FAILURE() << "no entry " << caption;
    return 0;
}

class SpawnReload : public testing_support::GameTest, public ::testing::WithParamInterface<Order> {
protected:
    SpawnReload() {
        std::string error;
        EXPECT_TRUE(folder_.create("valtrane-spawn-reload-", error) &&
                    folder_.writeFile("Valtrane.ini", "", error) && folder_.enter(error))
            << error;
        runtime.loadPlugin();
        runtime.runFrame();
    }

    bool spawnedInLastFrame() const {
        const auto& events = game.events();
        return std::any_of(events.begin(), events.end(), [this](const sim::TraceEvent& event) {
            return event.kind == "spawn" && event.frame == runtime.frame();
        });
    }

    // A game event of the kind since index from; with state, only one in that state.
    bool eventSince(std::size_t from, const std::string& kind, const std::string& state = "") const {
        const auto& events = game.events();
        return std::any_of(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(),
                           [&](const sim::TraceEvent& event) {
                               return event.kind == kind &&
                                      (state.empty() || sim::fieldOf(event, "state") == state);
                           });
    }

    sim::ScratchFolder folder_;
};

TEST_P(SpawnReload, AtTheSpawnsLastWaitTheReplacedLifeEndsThere) {
    game.setModelLoadFrames(3);
    pluginState.menuIndex = entryIndex("Spawn Futo");
    runtime.sendKeyEvent(F3, false);
    runtime.sendKeyEvent(F3, true);
    runtime.runFrame();
    ASSERT_TRUE(sim::menuDrawn(game.lastFrame()));
    ASSERT_EQ(sim::selectedCaption(game.lastFrame()), "Spawn Futo");

    // Select held until the spawn's frame: the vehicle stands, the player in
    // it, and the spawn waits its last frame.
    runtime.sendKeyEvent(NUM5, false);
    for (int frame = 0; frame < 60 && !spawnedInLastFrame(); ++frame) runtime.runFrame();
    runtime.sendKeyEvent(NUM5, true);
    ASSERT_TRUE(spawnedInLastFrame());
    ASSERT_EQ(game.vehicles().size(), 1u);
    ASSERT_EQ(game.vehicles()[0].driver, game.player().handle);

    const std::size_t notificationsBefore = game.notifications().size();
    const std::size_t eventsBefore = game.events().size();
    const std::size_t runtimeEventsBefore = runtime.events().size();
    game.loadSave(GetParam());
    runtime.runFrames(60);

    // The replaced life came back once and returned, calling nothing: no
    // fault (a native from it would be one), nothing given back, nothing
    // posted; the new life has the menu closed.
    EXPECT_TRUE(runtime.faults().empty()) << faultText();
    const auto& runtimeEvents = runtime.events();
    EXPECT_TRUE(std::any_of(runtimeEvents.begin() + static_cast<std::ptrdiff_t>(runtimeEventsBefore),
                            runtimeEvents.end(), [](const sim::TraceEvent& event) {
                                return sim::fieldOf(event, "what") == "the replaced script life returned";
                            }));
    EXPECT_FALSE(eventSince(eventsBefore, "model", "released"));
    EXPECT_FALSE(eventSince(eventsBefore, "released"));
    EXPECT_EQ(game.notifications().size(), notificationsBefore);
    EXPECT_TRUE(game.vehicles().empty());
    EXPECT_FALSE(pluginState.menuOpen);
    EXPECT_FALSE(sim::menuDrawn(game.lastFrame()));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, SpawnReload,
                         ::testing::Values(Order::afterNewLife, Order::beforeNewLife),
                         [](const ::testing::TestParamInfo<Order>& info) {
                             return std::string(info.param == Order::afterNewLife
                                                    ? "ReplacedLifeAfterTheNew"
                                                    : "ReplacedLifeBeforeTheNew");
                         });

}  // namespace
