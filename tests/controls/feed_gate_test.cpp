// The feed gate: a post reaches the game's feed only in a frame in which the
// game is ready and the feed not paused; otherwise it is held, in order and
// without repeats, up to heldNotificationsMax, and posted at the start of the
// first frame that passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/feed_gate.h"
#include "controls/frame_wait.h"
#include "state/plugin_state.h"
#include "tests/support/game_fixture.h"

namespace {

class FeedGate : public testing_support::GameTest {
protected:
    void post(const char* text) {
        runOnScript([text] { postNotification(text); });
    }
    // One frame of the main loop's wait, which starts by posting what is held.
    void mainLoopFrame() {
        bool done = false;
        runOnScript([&done] {
            waitNextFrame();
            done = true;
        });
        for (int frame = 0; frame < 3 && !done; ++frame) runtime.runFrame();
        ASSERT_TRUE(done);
    }
    std::uint8_t held() const { return pluginState.heldNotifications.count; }
};

struct World {
    const char* name;
    std::function<void(sim::Game&, bool)> set;  // on: the game cannot show a post
};

void PrintTo(const World& world, std::ostream* out) { *out << world.name; }

class FeedGateWorld : public FeedGate, public ::testing::WithParamInterface<World> {};

TEST_P(FeedGateWorld, HoldsThePostUntilTheFirstFrameThatCanShowIt) {
    GetParam().set(game, true);
    post("Futo Spawned");
    EXPECT_TRUE(game.notifications().empty());
    EXPECT_EQ(held(), 1);
    mainLoopFrame();
    EXPECT_TRUE(game.notifications().empty());
    EXPECT_EQ(held(), 1);

    GetParam().set(game, false);
    mainLoopFrame();
    EXPECT_EQ(game.notifications(), std::vector<std::string>{"Futo Spawned"});
    EXPECT_EQ(held(), 0);
    EXPECT_TRUE(takeFaults().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, FeedGateWorld,
    ::testing::Values(World{"PauseMenu", [](sim::Game& g, bool on) { g.setPauseMenu(on); }},
                      World{"LoadingScreen", [](sim::Game& g, bool on) { g.setLoadingScreen(on); }},
                      World{"FadedOut", [](sim::Game& g, bool on) { g.setFadedOut(on); }},
                      World{"Cutscene", [](sim::Game& g, bool on) { g.setCutscene(on); }},
                      World{"Switch",
                            [](sim::Game& g, bool on) {
                                if (on) {
                                    g.startSwitch();
                                } else {
                                    g.endSwitch();
                                }
                            }},
                      World{"FeedPausedByAnotherScript", [](sim::Game& g, bool on) { g.setFeedPaused(on); }},
                      World{"Wasted",
                            [](sim::Game& g, bool on) {
                                if (on) {
                                    g.playerWasted();
                                } else {
                                    g.respawn();
                                }
                            }}),
    [](const ::testing::TestParamInfo<World>& info) { return std::string(info.param.name); });

TEST_F(FeedGate, APostWhenTheGameCanShowItGoesOutAtOnce) {
    post("Vehicle Repaired");
    EXPECT_EQ(game.notifications(), std::vector<std::string>{"Vehicle Repaired"});
    EXPECT_EQ(held(), 0);
}

// What is held keeps its order, holds no text twice, and a post made while
// something is held goes out after it.
TEST_F(FeedGate, KeepsTheOrderHoldsNoRepeatAndPostsAfterWhatIsHeld) {
    game.setFadedOut(true);
    post("one");
    post("two");
    post("one");
    EXPECT_EQ(held(), 2);
    game.setFadedOut(false);
    post("three");
    EXPECT_EQ(game.notifications(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(held(), 0);
}

// With every place taken a new text is dropped: what the player is told
// keeps its order.
TEST_F(FeedGate, AFullHoldDropsTheNewText) {
    game.setLoadingScreen(true);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i <= heldNotificationsMax; ++i) texts.push_back("post " + std::to_string(i));
    for (const std::string& text : texts) post(text.c_str());
    EXPECT_EQ(held(), heldNotificationsMax);
    game.setLoadingScreen(false);
    mainLoopFrame();
    texts.pop_back();
    EXPECT_EQ(game.notifications(), texts);
}

// The feed shows no more of a text than settingsMessageMax bytes: the copy
// held stops there too.
TEST_F(FeedGate, AHeldTextIsKeptUpToWhatTheFeedShows) {
    game.setFadedOut(true);
    const std::string longText(150, 'x');
    post(longText.c_str());
    game.setFadedOut(false);
    mainLoopFrame();
    EXPECT_EQ(game.notifications(), std::vector<std::string>{longText.substr(0, settingsMessageMax)});
}

// A new life starts with nothing held: what an earlier life held told of a
// session that is gone.
TEST_F(FeedGate, ANewLifeHoldsNothing) {
    game.setFadedOut(true);
    post("Futo Spawned");
    ASSERT_EQ(held(), 1);
    beginScriptLife();
    EXPECT_EQ(held(), 0);
    game.setFadedOut(false);
    mainLoopFrame();
    EXPECT_TRUE(game.notifications().empty());
}

}  // namespace
