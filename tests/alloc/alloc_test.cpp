// The plugin allocates nothing in its steady frames: 1,000 frames of each
// state after its first one (with recording off and on), and 1,000 keyboard
// events, under a count of every heap allocation in the program. The plugin runs on the stub runtime, which
// allocates nothing itself.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>

#include "entry/script.h"
#include "runtime/recording.h"
#include "settings/settings.h"
#include "sim/stub/steady_states.h"
#include "sim/stub/stub_runtime.h"
#include "tests/alloc/counting_allocator.h"
#include "tests/support/test_paths.h"

namespace steady_states {
// A state as the test's output names it.
void PrintTo(const StateInfo& info, std::ostream* out) { *out << info.name; }
}  // namespace steady_states

namespace {

using steady_states::State;
using steady_states::StateInfo;

constexpr int steadyFrames = 1000;

// Hands a pointer to code the optimiser cannot look into, as a benchmark's
// DoNotOptimize does: the memory behind it may be read there, so the block
// must exist.
void escape(const void* pointer) { asm volatile("" : : "g"(pointer) : "memory"); }

class Allocations : public ::testing::TestWithParam<StateInfo> {
protected:
    static void SetUpTestSuite() {
        // The first frame reads the default settings file, as beside the game.
        ASSERT_EQ(chdir(std::string(VALTRANE_DEFAULT_INI_FOLDER).c_str()), 0);
        DllMain(nullptr, 1, nullptr);
    }
};

// The count sees what the libraries allocate for the plugin, not only what
// the plugin's own code asks for: opening a file allocates its FILE and buffer.
TEST(AllocationCount, SeesTheLibrariesAllocations) {
    ASSERT_EQ(chdir(std::string(VALTRANE_DEFAULT_INI_FOLDER).c_str()), 0);
    counting_allocator::start();
    Settings settings;
    loadSettings(settings);
    EXPECT_GE(counting_allocator::stop(), 1u);

    // Each block escapes before it is freed: an optimiser may drop an
    // allocation that nothing reads, with its free or delete.
    counting_allocator::start();
    void* block = std::malloc(24);
    escape(block);
    std::free(block);
    int* number = new int(7);
    escape(number);
    delete number;
    const std::string text(64, 'x');
    escape(text.data());
    EXPECT_EQ(counting_allocator::stop(), 3u);
}

TEST_P(Allocations, NoneInSteadyFrames) {
    steady_states::enterState(GetParam().state);
    const steady_states::Frame frame = steady_states::pluginFrame(GetParam().state);
    counting_allocator::start();
    for (int i = 0; i < steadyFrames; ++i) frame();
    EXPECT_EQ(counting_allocator::stop(), 0u) << GetParam().description;
}

// With recording on: the recorder encodes into its fixed buffers, and its
// writer thread takes the file to a temporary %LOCALAPPDATA%.
TEST_P(Allocations, NoneInRecordedFrames) {
    const std::string folder = ::testing::TempDir() + "valtrane-alloc-recording";
    mkdir(folder.c_str(), 0777);
    setenv("LOCALAPPDATA", folder.c_str(), 1);
    steady_states::enterState(GetParam().state);
    static const char ini[] = "[Recording]\nrecord=1\n";
    RecordingLife life;
    life.record = true;
    life.ini = ini;
    life.iniSize = sizeof ini - 1;
    beginRecordingLife(life, nullptr);
    ASSERT_TRUE(recordingRunning());
    const steady_states::Frame frame = steady_states::pluginFrame(GetParam().state);
    counting_allocator::start();
    for (int i = 0; i < steadyFrames; ++i) frame();
    EXPECT_EQ(counting_allocator::stop(), 0u) << GetParam().description;
    endRecordingAtDetach(false);
}

INSTANTIATE_TEST_SUITE_P(States, Allocations, ::testing::ValuesIn(steady_states::stateTable),
                         [](const ::testing::TestParamInfo<StateInfo>& info) {
                             return std::string(info.param.name);
                         });

// Key events as the runtime delivers them, presses and releases of codes
// inside and outside the table, the clock moving between them.
TEST_F(Allocations, NoneInKeyboardEvents) {
    steady_states::enterState(State::onFoot);
    const auto handler = stub_runtime::registeredKeyboardHandler();
    ASSERT_NE(handler, nullptr);
    counting_allocator::start();
    for (std::uint32_t i = 0; i < steadyFrames; ++i) {
        stub_runtime::setTick(stub_runtime::tick() + 7);
        handler(i % 300, 1, 0, 0, 0, static_cast<std::int32_t>(i & 1),
                static_cast<std::int32_t>((i >> 1) & 1));
    }
    EXPECT_EQ(counting_allocator::stop(), 0u);
}

}  // namespace
