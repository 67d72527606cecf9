// The key table shared between the keyboard handler's thread and the script.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "runtime/keyboard.h"
#include "state/plugin_state.h"
#include "tests/support/game_fixture.h"
#include "tests/support/plugin_fixture.h"

namespace {

using testing_support::GameTest;
using testing_support::RuntimeTest;

// The runtime may call the handler from a thread of its own while the script
// queries and clears: every read sees whole values and nothing races.
TEST_F(RuntimeTest, HandlerOnAnotherThreadWhileTheScriptQueries) {
    std::atomic<bool> done{false};
    std::thread keyboard([&] {
        for (int i = 0; i < 20000; ++i) {
            onKeyboardEvent(static_cast<std::uint32_t>(i % 300), 1, 0, 0, 0, i & 1, (i >> 1) & 1);
        }
        done.store(true);
    });
    std::uint64_t answered = 0;
    while (!done.load()) {
        for (std::uint32_t k = 0; k < 300; k += 7) {
            answered += isKeyHeld(k) + isKeyJustReleased(k);
            if (k % 5 == 0) clearKeyState(k);
        }
    }
    keyboard.join();
    SUCCEED() << answered;
    for (std::uint32_t k = 0; k < keyCodeCount; ++k) {
        const std::int32_t released = keyStateTable.keys[k].released.load();
        EXPECT_TRUE(released == 0 || released == 1) << k;
    }
}

// As in the game: the plugin's script runs frame after frame on its context
// on the host's thread while the runtime delivers key events from another
// thread (the menu keys among them, so the menu opens, moves and closes).
TEST_F(GameTest, KeyEventsFromAnotherThreadWhileTheScriptRunsFrames) {
    runtime.loadPlugin();
    runtime.runFrame();
    std::atomic<bool> done{false};
    // The plugin's handler itself, called from the thread: the simulated game's
    // own view of the keyboard belongs to the host's thread, as the game's does.
    const sim::KeyboardHandler handler = runtime.keyboardHandler();
    ASSERT_NE(handler, nullptr);
    std::thread keyboard([&] {
        constexpr std::uint32_t keys[] = {114, 104, 98, 101, 96, 8, 16, 65, 300};
        for (int i = 0; i < 20000; ++i) {
            handler(keys[i % 9], 1, 0, 0, 0, i & 1, (i / 9) % 2 == 1 ? 1 : 0);
        }
        done.store(true);
    });
    std::uint64_t frames = 0;
    while (!done.load() || frames < 1000) {
        runtime.runFrame();
        ++frames;
        ASSERT_TRUE(runtime.faults().empty()) << faultText();
        ASSERT_GE(pluginState.menuIndex, 0);
        ASSERT_LE(pluginState.menuIndex, 5);
        ASSERT_LE(pluginState.driftModeEnabled, 1);
        ASSERT_LE(pluginState.carGodModeEnabled, 1);
    }
    keyboard.join();
    EXPECT_EQ(runtime.waitCount(), frames + 1);  // one wait a frame: the script kept its turns
    runtime.unloadPlugin();
}

}  // namespace
