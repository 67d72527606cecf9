// showNotification: exactly three natives whatever the text, the text passed
// unchanged, and the game's feed receives it.
#include "natives/notification.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_support::slotText;

class ShowNotification : public testing_support::GameTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(ShowNotification, IsThreeCallsAndReachesTheFeed) {
    const char* text = GetParam();
    runOnScript([text] { showNotification(text); });

    const auto& calls = runtime.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].hash, 0x202709F4C58A0424u);
    ASSERT_EQ(calls[0].slotCount, 1u);
    EXPECT_EQ(slotText(calls[0].slots[0]), "STRING");
    EXPECT_EQ(calls[1].hash, 0x6C188BE134E074AAu);
    ASSERT_EQ(calls[1].slotCount, 1u);
    EXPECT_EQ(calls[1].slots[0], reinterpret_cast<std::uintptr_t>(text));
    EXPECT_EQ(calls[2].hash, 0x2ED7843F8F801023u);
    EXPECT_EQ(std::vector<std::uint64_t>(calls[2].slots, calls[2].slots + calls[2].slotCount),
              (std::vector<std::uint64_t>{0, 0}));

    EXPECT_EQ(game.notifications(), std::vector<std::string>{text});
    EXPECT_EQ(newEvents(), std::vector<std::string>{std::string("notify text=") + text});
}

INSTANTIATE_TEST_SUITE_P(Texts, ShowNotification,
                         ::testing::Values("Vehicle Repaired", "", "Teleported to ~o~Docks",
                                           "Drift Mode ~g~Enabled"));

}  // namespace
