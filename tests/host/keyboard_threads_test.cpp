// The key table shared between the keyboard handler's thread and the script.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "runtime/keyboard.h"
#include "tests/support/plugin_fixture.h"

namespace {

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

}  // namespace
