// What the player hears and reads: front-end sounds and notifications, every
// one recorded and reported in order, repeats included; events carry the
// runtime's tick and frame and reach the observer as they happen.
#include <algorithm>
#include <functional>

#include "menu/main_menu.h"
#include "natives/natives.h"
#include "natives/notification.h"
#include "tests/support/game_fixture.h"

namespace {

using Feed = testing_support::GameTest;

TEST_F(Feed, EverySoundAndNotificationIsRecordedInOrder) {
    const std::string version = welcomeNotifications[0], visit = welcomeNotifications[1];
    runOnScript([] {
        playSoundFrontend(-1, "NAV_UP_DOWN", "HUD_FRONTEND_DEFAULT_SOUNDSET", false);
        showNotification(welcomeNotifications[0]);
        playSoundFrontend(-1, "NAV_UP_DOWN", "HUD_FRONTEND_DEFAULT_SOUNDSET", false);
        showNotification(welcomeNotifications[0]);
        showNotification(welcomeNotifications[1]);
    });
    ASSERT_EQ(game.sounds().size(), 2u);
    EXPECT_EQ(game.sounds()[1].name, "NAV_UP_DOWN");
    EXPECT_EQ(game.sounds()[1].soundSet, "HUD_FRONTEND_DEFAULT_SOUNDSET");
    EXPECT_EQ(game.notifications(), (std::vector<std::string>{version, version, visit}));
    const std::string sound = "sound name=NAV_UP_DOWN set=HUD_FRONTEND_DEFAULT_SOUNDSET";
    EXPECT_EQ(newEvents(), (std::vector<std::string>{sound, "notify text=" + version, sound,
                                                     "notify text=" + version, "notify text=" + visit}));
}

TEST_F(Feed, EventsAreStampedAndObservedAsTheyHappen) {
    std::vector<std::string> observed;
    game.setEventObserver([&observed](const sim::TraceEvent& event) {
        observed.push_back(event.kind + "@" + std::to_string(event.tick) + "/" + std::to_string(event.frame));
    });
    runtime.runFrame();
    runOnScript([] { showNotification("one"); });
    runtime.setFrameMs(33);
    runOnScript([] { showNotification("two"); });
    const std::uint32_t first = 1000000 + 16 * 2, second = first + 33;
    EXPECT_EQ(observed, (std::vector<std::string>{"notify@" + std::to_string(first) + "/2",
                                                  "notify@" + std::to_string(second) + "/3"}));
    ASSERT_EQ(game.events().size(), 2u);
    EXPECT_EQ(game.events()[1].tick, second);
}

// A post shows 99 bytes of its text: one that holds more is cut there, and
// that is a fault (the player would read half a message).
TEST_F(Feed, APostShowsNinetyNineBytesAndMoreIsAFault) {
    static const std::string fits(99, 'a');
    static const std::string tooLong(100, 'b');
    runOnScript([] {
        showNotification(fits.c_str());
        showNotification(tooLong.c_str());
    });
    EXPECT_EQ(game.notifications(), (std::vector<std::string>{fits, std::string(99, 'b')}));
    const std::vector<std::string> faults = takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("addTextComponentString of 100 bytes: the game shows the first 99"),
              std::string::npos)
        << faults[0];
}

}  // namespace

namespace {

using FeedState = testing_support::GameTest;

// The feed is paused in a cutscene, in the switch and while another script
// paused it; not under a loading screen, which only holds posts back.
TEST(FeedPause, IsPausedInACutsceneTheSwitchOrByAnotherScript) {
    struct Case {
        const char* name;
        std::function<void(sim::Game&)> set;
        bool paused;
    };
    const Case cases[] = {
        {"nothing", [](sim::Game&) {}, false},
        {"cutscene", [](sim::Game& g) { g.setCutscene(true); }, true},
        {"switch", [](sim::Game& g) { g.startSwitch(); }, true},
        {"another script", [](sim::Game& g) { g.setFeedPaused(true); }, true},
        {"loading screen", [](sim::Game& g) { g.setLoadingScreen(true); }, false},
        {"pause menu", [](sim::Game& g) { g.setPauseMenu(true); }, false},
    };
    for (const Case& c : cases) {
        sim::Runtime fresh;
        sim::Game game(fresh);
        c.set(game);
        bool paused = !c.paused;
        sim::NativeCall call;
        call.hash = nativeHashes::theFeedIsPaused;
        game.answer(call);
        paused = static_cast<std::uint32_t>(call.result[0]) != 0;
        EXPECT_EQ(paused, c.paused) << c.name;
        EXPECT_EQ(game.feedPaused(), c.paused) << c.name;
    }
}

// A post made under a loading screen reaches the screen in the first frame
// after it; one into a paused feed is a fault, and is held too.
TEST_F(FeedState, APostTheFeedCannotShowIsHeldUntilItCan) {
    game.setLoadingScreen(true);
    runOnScript([] { showNotification("Futo Spawned"); });
    EXPECT_TRUE(takeFaults().empty());
    EXPECT_EQ(game.notifications(), std::vector<std::string>{"Futo Spawned"});
    EXPECT_TRUE(game.shownNotifications().empty());
    game.setLoadingScreen(false);
    runtime.runFrame();
    EXPECT_EQ(game.shownNotifications(), std::vector<std::string>{"Futo Spawned"});

    game.setFeedPaused(true);
    runOnScript([] { showNotification("Vehicle Repaired"); });
    const std::vector<std::string> faults = takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("drawNotification \"Vehicle Repaired\" into the feed paused by another script"),
              std::string::npos);
    game.setFeedPaused(false);
    runtime.runFrame();
    EXPECT_EQ(game.shownNotifications(), (std::vector<std::string>{"Futo Spawned", "Vehicle Repaired"}));
    const std::vector<std::string> events = newEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "feed state=held text=Futo Spawned"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "feed state=shown text=Vehicle Repaired"), 1);
}

// The game's scripts flush the feed's queue as a cutscene or the switch
// starts: what it held is never shown.
TEST(FeedFlush, ACutsceneOrTheSwitchStartingFlushesWhatTheFeedHeld) {
    for (const bool cutscene : {true, false}) {
        sim::Runtime fresh;
        sim::Game game(fresh);
        game.setLoadingScreen(true);
        sim::NativeCall begin, component, draw;
        begin.hash = nativeHashes::beginNotificationText;
        begin.slots[begin.slotCount++] = reinterpret_cast<std::uintptr_t>("STRING");
        component.hash = nativeHashes::addTextComponentString;
        component.slots[component.slotCount++] = reinterpret_cast<std::uintptr_t>("Kuruma Spawned");
        draw.hash = nativeHashes::drawNotification;
        draw.slotCount = 2;
        game.answer(begin);
        game.answer(component);
        game.answer(draw);
        if (cutscene) {
            game.setCutscene(true);
            game.setCutscene(false);
        } else {
            game.startSwitch();
            game.endSwitch();
        }
        game.setLoadingScreen(false);
        game.frameStarted();
        EXPECT_TRUE(game.shownNotifications().empty()) << cutscene;
        bool flushed = false;
        for (const sim::TraceEvent& event : game.events()) {
            flushed = flushed || (event.kind == "feed" && event.fields[0].second == "flushed");
        }
        EXPECT_TRUE(flushed) << cutscene;
    }
}

}  // namespace
