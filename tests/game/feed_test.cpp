// What the player hears and reads: front-end sounds and notifications, every
// one recorded and reported in order, repeats included; events carry the
// runtime's tick and frame and reach the observer as they happen.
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
