// The library entry and the script's per-frame loop, on the simulated runtime.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/keyboard.h"
#include "runtime/recording.h"
#include "entry/script.h"
#include "natives/hashes.h"
#include "tests/support/plugin_fixture.h"

namespace {

using testing_support::RuntimeTest;
namespace nh = nativeHashes;

std::vector<std::string> eventNames(const sim::Runtime& runtime) {
    std::vector<std::string> names;
    for (const auto& event : runtime.events()) names.push_back(sim::fieldOf(event, "what"));
    return names;
}

HINSTANCE fakeModule() { return reinterpret_cast<HINSTANCE>(std::uintptr_t{0x7FF600000000}); }

TEST_F(RuntimeTest, AttachRegistersScriptThenHandlerAndDetachUndoesBothInOrder) {
    EXPECT_EQ(DllMain(fakeModule(), 1, nullptr), 1);
    EXPECT_EQ(runtime.script(), &scriptMain);
    EXPECT_EQ(runtime.keyboardHandler(), &recordedKeyboardEvent);
    EXPECT_EQ(runtime.registeredModule(), fakeModule());

    EXPECT_EQ(DllMain(fakeModule(), 0, nullptr), 1);
    EXPECT_EQ(runtime.script(), nullptr);
    EXPECT_EQ(runtime.keyboardHandler(), nullptr);
    EXPECT_EQ(eventNames(runtime),
              (std::vector<std::string>{"script registered", "keyboard handler registered",
                                        "script unregistered", "keyboard handler unregistered"}));
    EXPECT_TRUE(runtime.calls().empty());  // the entry calls no native
}

TEST_F(RuntimeTest, ThreadAttachAndDetachRegisterNothing) {
    for (DWORD reason : {2u, 3u, 7u}) {
        EXPECT_EQ(DllMain(fakeModule(), reason, nullptr), 1) << reason;
    }
    EXPECT_TRUE(runtime.events().empty());
}

// The bare runtime leaves its result area as it was: the loop's own tests want
// a game that is ready for the menu and a feed that shows posts, so those
// natives answer so.
class ScriptLoop : public RuntimeTest {
protected:
    ScriptLoop() {
        runtime.setResponder([](sim::NativeCall& call) {
            for (const std::uint64_t hash :
                 {nh::isLoadingScreenActive, nh::isPauseMenuActive, nh::isWarningMessageActive,
                  nh::isCutsceneActive, nh::isPlayerSwitchInProgress, nh::playerId, nh::theFeedIsPaused}) {
                if (call.hash == hash) call.result[0] = 0;
            }
            if (call.hash == nh::isScreenFadedIn || call.hash == nh::isPlayerPlaying) call.result[0] = 1;
        });
        runtime.loadPlugin();
    }

    // The natives of one frame, by hash.
    std::vector<std::uint64_t> frameHashes() {
        runtime.calls().clear();
        runtime.runFrame();
        return hashes();
    }
};

// A pass with the keyboard in use: the menu trigger asks which device is in
// use, then the vehicle features ask their three questions.
// A closed frame's natives: the device in use, then the vehicle's queries.
const std::vector<std::uint64_t> vehicleQueries = {nh::playerPedId, nh::vehiclePedIsUsing,
                                                   nh::isPedInAnyVehicle};
const std::vector<std::uint64_t> featureQueries = {nh::isUsingKeyboardAndMouse, nh::playerPedId,
                                                   nh::vehiclePedIsUsing, nh::isPedInAnyVehicle};

TEST_F(ScriptLoop, EveryPassIsTheTwoFrameTasksThenOneWait) {
    runtime.runFrame();  // the first pass also loads the settings
    EXPECT_EQ(runtime.waitCount(), 1u);
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(frameHashes(), featureQueries) << frame;
        EXPECT_EQ(runtime.waitCount(), 2u + frame);
    }
}

TEST_F(ScriptLoop, SeedsRandFromTheTickWhenTheScriptStarts) {
    runtime.setTick(424242 - runtime.frameMs());
    runtime.runFrame();
    const int drawn = std::rand();
    std::srand(424242);
    EXPECT_EQ(drawn, std::rand());
}

// The menu runs inside the pass's first task; once it closes, the same pass
// runs the vehicle features and only then waits.
TEST_F(ScriptLoop, MenuRunsFirstAndTheFeaturesRunInTheFrameItCloses) {
    runtime.runFrame();
    runtime.sendKeyEvent(114, false);
    runtime.sendKeyEvent(114, true);
    std::vector<std::uint64_t> opening = frameHashes();
    ASSERT_FALSE(opening.empty());
    // The game's readiness, asked in its order, then the opening sound.
    const std::vector<std::uint64_t> ready = {nh::isLoadingScreenActive,
                                              nh::isPauseMenuActive,
                                              nh::isWarningMessageActive,
                                              nh::isScreenFadedIn,
                                              nh::isCutsceneActive,
                                              nh::isPlayerSwitchInProgress,
                                              nh::playerId,
                                              nh::isPlayerPlaying};
    // The frame asks for the device in use first, before the menu key.
    ASSERT_GT(opening.size(), ready.size() + 1);
    EXPECT_EQ(opening[0], nh::isUsingKeyboardAndMouse);
    EXPECT_EQ(std::vector<std::uint64_t>(opening.begin() + 1, opening.begin() + 9), ready);
    EXPECT_EQ(opening[9], nh::playSoundFrontend);
    EXPECT_EQ(std::count(opening.begin(), opening.end(), nh::playerPedId), 0);

    runtime.sendKeyEvent(8, false);  // Backspace closes the menu at its next sampling
    std::vector<std::uint64_t> closing;
    for (int frame = 0; frame < 20; ++frame) {
        closing = frameHashes();
        if (std::count(closing.begin(), closing.end(), nh::playerPedId) != 0) break;
    }
    // The closing sound, the menu's inputs kept from the game in its last
    // frame, its help strip given back, then the rest of the pass (the device
    // was asked as the menu's last frame began).
    const auto sound = std::find(closing.rbegin(), closing.rend(), nh::playSoundFrontend);
    ASSERT_NE(sound, closing.rend());
    std::vector<std::uint64_t> afterSound(sound.base(), closing.end());
    ASSERT_GE(afterSound.size(), vehicleQueries.size() + 1);
    const std::vector<std::uint64_t> tail(afterSound.end() - 3, afterSound.end());
    EXPECT_EQ(tail, vehicleQueries);
    afterSound.resize(afterSound.size() - 3);
    ASSERT_FALSE(afterSound.empty());
    EXPECT_EQ(afterSound.back(), nh::setScaleformMovieAsNoLongerNeeded);
    afterSound.pop_back();
    for (const std::uint64_t hash : afterSound) EXPECT_EQ(hash, nh::disableControlAction);
    EXPECT_EQ(frameHashes(), featureQueries);  // the next pass tests the key again: nothing
}

TEST_F(ScriptLoop, UnloadStopsTheScript) {
    runtime.runFrames(3);
    runtime.unloadPlugin();
    EXPECT_FALSE(runtime.scriptStarted());  // its context ended with the unload
    const std::uint64_t waits = runtime.waitCount();
    EXPECT_TRUE(frameHashes().empty());
    EXPECT_EQ(runtime.waitCount(), waits);
}

}  // namespace
