// The plugin allocates nothing in its steady frames: 1,000 frames of each
// state after its first one, and 1,000 keyboard events, under a count of every
// heap allocation in the program. The plugin runs on the bench's minimal
// runtime, which allocates nothing itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/frames.h"
#include "bench/minimal_runtime.h"
#include "state/plugin_state.h"
#include "entry/script.h"
#include "settings/settings.h"
#include "tests/alloc/counting_allocator.h"

namespace {

using bench_frames::State;

constexpr int steadyFrames = 1000;

class Allocations : public ::testing::TestWithParam<State> {
protected:
    static void SetUpTestSuite() {
        // The first frame reads the default settings file, as beside the game.
        ASSERT_EQ(chdir(VALTRANE_DEFAULT_INI_FOLDER), 0);
        DllMain(nullptr, 1, nullptr);
    }
};

// The count sees what the libraries allocate for the plugin, not only what
// the plugin's own code asks for: opening a file allocates its FILE and buffer.
TEST(AllocationCount, SeesTheLibrariesAllocations) {
    ASSERT_EQ(chdir(VALTRANE_DEFAULT_INI_FOLDER), 0);
    counting_allocator::start();
    Settings settings;
    loadSettings(settings);
    EXPECT_GE(counting_allocator::stop(), 1u);

    counting_allocator::start();
    void* block = std::malloc(24);
    std::free(block);
    int* number = new int(7);
    delete number;
    const std::string text(64, 'x');
    EXPECT_EQ(counting_allocator::stop(), 3u) << text.size();
}

TEST_P(Allocations, NoneInSteadyFrames) {
    bench_frames::enterState(GetParam());
    const bench_frames::Frame frame = bench_frames::pluginFrame(GetParam());
    counting_allocator::start();
    for (int i = 0; i < steadyFrames; ++i) frame();
    EXPECT_EQ(counting_allocator::stop(), 0u) << bench_frames::stateName(GetParam());
}

INSTANTIATE_TEST_SUITE_P(States, Allocations,
                         ::testing::Values(State::onFoot, State::inVehicle, State::menu),
                         [](const ::testing::TestParamInfo<State>& info) {
                             switch (info.param) {
                                 case State::onFoot:
                                     return std::string("onFoot");
                                 case State::inVehicle:
                                     return std::string("inVehicle");
                                 case State::menu:
                                     return std::string("menu");
                             }
                             return std::string("unknown");
                         });

// Key events as the runtime delivers them, presses and releases of codes
// inside and outside the table, the clock moving between them.
TEST_F(Allocations, NoneInKeyboardEvents) {
    bench_frames::enterState(State::onFoot);
    const auto handler = minimal_runtime::registeredKeyboardHandler();
    ASSERT_NE(handler, nullptr);
    counting_allocator::start();
    for (std::uint32_t i = 0; i < steadyFrames; ++i) {
        minimal_runtime::setTick(minimal_runtime::tick() + 7);
        handler(i % 300, 1, 0, 0, 0, static_cast<std::int32_t>(i & 1), static_cast<std::int32_t>((i >> 1) & 1));
    }
    EXPECT_EQ(counting_allocator::stop(), 0u);
}

}  // namespace
