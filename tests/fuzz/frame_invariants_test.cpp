// The checks the soak and the scenario fuzzer make after every frame
// (tests/soak/frame_invariants.h): each one fails on what it is there to catch.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/game/game.h"
#include "sim/host/sim_runtime.h"
#include "menu/main_menu.h"
#include "menu/menu_entries.h"
#include "state/plugin_state.h"
#include "tests/soak/frame_invariants.h"

namespace {

constexpr int menuRows = 1 + menuEntryCount;  // the title and the entries
const std::string indexPastTheEntries = "menuIndex " + std::to_string(menuEntryCount);
const std::string rowShort = std::to_string(menuRows - 1) + " captions and " + std::to_string(menuRows - 1);
const std::string rowMore = std::to_string(menuRows + 1) + " captions";

std::uint64_t hashOf(const char* name) {
    for (const sim::NativeInfo& native : sim::Game::natives()) {
        if (std::strcmp(native.name, name) == 0) return native.hash;
    }
    ADD_FAILURE() << "no native " << name;
    return 0;
}

std::uint64_t text(const char* value) { return reinterpret_cast<std::uintptr_t>(value); }

// What a frame can leave behind, made directly; the cases' frames use it.
class FrameInvariants : public ::testing::Test {
public:
    FrameInvariants() { pluginState = PluginState{}; }
    ~FrameInvariants() override { pluginState = PluginState{}; }

    void call(const char* name, std::vector<std::uint64_t> slots) {
        sim::NativeCall native;
        native.hash = hashOf(name);
        for (const std::uint64_t slot : slots) native.slots[native.slotCount++] = slot;
        game.answer(native);
    }

    void notify(const char* message) {
        call("beginNotificationText", {text("STRING")});
        call("addTextComponentString", {text(message)});
        call("drawNotification", {0, 0});
    }

    // A frame that draws the given number of menu rows, each a caption and a
    // rectangle.
    void drawRows(int rows) {
        game.frameStarted();
        for (int row = 0; row < rows; ++row) {
            call("beginDisplayText", {text("STRING")});
            call("addTextComponentString", {text("Fix Car")});
            call("endDisplayText", {0, 0, 0});
            call("drawRect", {0, 0, 0, 0, 0, 0, 0, 255, 0});
        }
        game.frameEnded();
    }

    // Frames of a script that asks every frame whether FUTO has loaded.
    void waitForFuto(int frames, std::uint32_t frameMs) {
        for (int i = 0; i < frames; ++i) {
            runtime.advance(frameMs);
            game.frameStarted();
            call("hasModelLoaded", {sim::Game::hashName("FUTO")});
            game.frameEnded();
        }
    }

    // A frame with one post to the feed.
    void notifyFrame(const char* message) {
        game.frameStarted();
        notify(message);
        game.frameEnded();
    }

    void spawnFuto() {
        const std::uint64_t futo = sim::Game::hashName("FUTO");
        call("requestModel", {futo});
        call("createVehicle", {futo, 0, 0, 0, 0, 1, 1, 0});
    }

    bool holds(std::string& why) {
        return frame_invariants::checkFrame(runtime, game, notificationsSeen, why);
    }

    sim::Runtime runtime;
    sim::Game game{runtime};
    std::size_t notificationsSeen = 0;
};

struct Case {
    const char* name;
    std::function<void(FrameInvariants&)> frame;
    const char* reason;  // nullptr: the frame is sound
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FrameInvariantsCase : public FrameInvariants, public ::testing::WithParamInterface<Case> {};

TEST_P(FrameInvariantsCase, HoldOrNameWhatIsWrong) {
    GetParam().frame(*this);
    std::string why;
    const bool held = holds(why);
    if (GetParam().reason == nullptr) {
        EXPECT_TRUE(held) << why;
    } else {
        EXPECT_FALSE(held);
        EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameInvariantsCase,
    ::testing::Values(
        Case{"NothingHappened", [](FrameInvariants&) {}, nullptr},
        Case{"LastEntry", [](FrameInvariants&) { pluginState.menuIndex = menuEntryCount - 1; }, nullptr},
        Case{"IndexPastTheEntries", [](FrameInvariants&) { pluginState.menuIndex = menuEntryCount; },
             indexPastTheEntries.c_str()},
        Case{"IndexBelowTheEntries", [](FrameInvariants&) { pluginState.menuIndex = -1; }, "menuIndex -1"},
        Case{"DriftFlagTwo", [](FrameInvariants&) { pluginState.driftModeEnabled = 2; }, "mode flags 2 0"},
        Case{"GodModeFlagTwo", [](FrameInvariants&) { pluginState.carGodModeEnabled = 2; }, "mode flags 0 2"},
        Case{"RuntimeFault", [](FrameInvariants& t) { t.runtime.fault("a protocol fault"); },
             "a protocol fault"},
        Case{"PluginText", [](FrameInvariants& t) { t.notify("Futo Spawned"); }, nullptr},
        Case{"Welcome",
             [](FrameInvariants& t) {
                 for (const char* welcome : welcomeNotifications) t.notify(welcome);
             },
             nullptr},
        Case{"EveryEntrysTexts",
             [](FrameInvariants& t) {
                 for (const MenuEntry& entry : menuEntries) {
                     for (const char* post :
                          menuEntryPosts(static_cast<std::int32_t>(&entry - menuEntries)).texts) {
                         if (post != nullptr) t.notify(post);
                     }
                 }
             },
             nullptr},
        Case{"AnotherVersion",
             [](FrameInvariants& t) { t.notify("Valtrane [" VALTRANE_VERSION_MAJOR_MINOR ".9]"); },
             "Valtrane [" VALTRANE_VERSION_MAJOR_MINOR ".9]"},
        Case{"ACaption", [](FrameInvariants& t) { t.notify(menuEntries[0].caption); },
             menuEntries[0].caption},
        Case{"SettingsProblem",
             [](FrameInvariants& t) {
                 t.notify("Valtrane.ini line 2: \"F55\" is no key; keyOpenMenu stays F3");
                 t.notify(
                     "\xE2\x80\xA6"
                     "and 3 more in Valtrane.ini");
             },
             nullptr},
        Case{"SettingsProblemWithFormatting",
             [](FrameInvariants& t) { t.notify("Valtrane.ini line 2: \"~r~F55\" is no key"); }, "~r~F55"},
        Case{"EveryRow", [](FrameInvariants& t) { t.drawRows(menuRows); }, nullptr},
        Case{"ARowShort", [](FrameInvariants& t) { t.drawRows(menuRows - 1); }, rowShort.c_str()},
        Case{"ARowMore", [](FrameInvariants& t) { t.drawRows(menuRows + 1); }, rowMore.c_str()},
        Case{"RowsInThePauseMenu",
             [](FrameInvariants& t) {
                 t.game.setPauseMenu(true);
                 t.drawRows(menuRows);
             },
             "a menu row drawn while the game is not ready"},
        Case{"RowsBeforeThePlayerWasWasted",
             [](FrameInvariants& t) {
                 t.drawRows(menuRows);
                 t.game.playerWasted();  // after the frame
             },
             nullptr},
        Case{"SpawnWhileWasted",
             [](FrameInvariants& t) {
                 t.game.setModelLoadFrames(0);
                 t.game.playerWasted();
                 t.game.frameStarted();
                 t.spawnFuto();
                 t.game.frameEnded();
             },
             "a vehicle created while the game is not ready"},
        Case{"PostWhileFadedOut",
             [](FrameInvariants& t) {
                 t.game.setFadedOut(true);
                 t.notifyFrame("Valtrane.ini is Missing");
             },
             "a post to the feed while the game cannot show it"},
        Case{"PostIntoAFeedAnotherScriptPaused",
             [](FrameInvariants& t) {
                 t.game.setFeedPaused(true);
                 t.notifyFrame("Futo Spawned");
                 t.runtime.clearFaults();  // the game's own fault, shown apart
             },
             "a post into a paused feed"},
        Case{"PostAfterTheFeedResumed",
             [](FrameInvariants& t) {
                 t.game.setFeedPaused(true);
                 t.game.setFeedPaused(false);
                 t.notifyFrame("Futo Spawned");
             },
             nullptr},
        Case{"WaitForAModelOfThreeSeconds", [](FrameInvariants& t) { t.waitForFuto(30, 100); }, nullptr},
        Case{"WaitForAModelWithoutEnd", [](FrameInvariants& t) { t.waitForFuto(52, 100); },
             "a wait for a model without end"},
        Case{"SpawnWhilePlaying",
             [](FrameInvariants& t) {
                 t.game.setModelLoadFrames(0);
                 t.game.frameStarted();
                 t.spawnFuto();
                 t.game.frameEnded();
             },
             nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Only the notifications since the last check are read, and a bad one stops
// there.
TEST_F(FrameInvariants, EachNotificationIsCheckedOnce) {
    notify("Vehicle Repaired");
    notify("Teleported to ~o~Docks");
    std::string why;
    EXPECT_TRUE(holds(why)) << why;
    EXPECT_EQ(notificationsSeen, 2u);
    notify("Vehicle Repaired!");
    notify("Vehicle Repaired");
    EXPECT_FALSE(holds(why));
    EXPECT_EQ(notificationsSeen, 2u);
}

// A new life's first frame: nothing of the menu, no control kept.
TEST_F(FrameInvariants, ANewLifesFirstFrameHasTheMenuClosedAndKeepsNoControl) {
    std::string why;
    game.frameStarted();
    game.frameEnded();
    EXPECT_TRUE(frame_invariants::checkNewLifeFrame(game, why)) << why;

    pluginState.menuOpen = true;
    EXPECT_FALSE(frame_invariants::checkNewLifeFrame(game, why));
    EXPECT_NE(why.find("the menu open"), std::string::npos) << why;
    pluginState.menuOpen = false;

    drawRows(menuRows);
    EXPECT_FALSE(frame_invariants::checkNewLifeFrame(game, why));
    EXPECT_NE(why.find("the menu drawn"), std::string::npos) << why;

    game.frameStarted();
    call("disableControlAction", {2, 177, 1});
    game.frameEnded();
    EXPECT_FALSE(frame_invariants::checkNewLifeFrame(game, why));
    EXPECT_NE(why.find("controls kept"), std::string::npos) << why;

    // With the pad in use, the chord's hold button may keep a control.
    game.padPress(sim::PadButton::rb);
    game.frameStarted();
    call("disableControlAction", {2, 190, 1});
    game.frameEnded();
    EXPECT_TRUE(frame_invariants::checkNewLifeFrame(game, why)) << why;
}

TEST_F(FrameInvariants, AKeyEventThatCallsANativeIsAFault) {
    frame_invariants::sendKey(runtime, 114, frame_invariants::KeyMove::press);  // no handler: nothing happens
    EXPECT_TRUE(runtime.faults().empty());
    static sim::Runtime* target = nullptr;
    target = &runtime;
    runtime.doKeyboardHandlerRegister([](std::uint32_t, std::uint16_t, std::uint8_t, std::int32_t,
                                         std::int32_t, std::int32_t, std::int32_t) {
        target->doNativeInit(1);
        target->doNativeCall();
    });
    frame_invariants::sendKey(runtime, 114, frame_invariants::KeyMove::release);
    ASSERT_FALSE(runtime.faults().empty());
    EXPECT_NE(runtime.faults().back().find("a key event made a native call"), std::string::npos);
    runtime.clearFaults();
}

}  // namespace
