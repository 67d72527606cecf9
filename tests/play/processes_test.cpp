// The programs the play tests start end with the test however it ends: at
// the end of a Child's scope with whatever they started in turn, and when the
// test process dies without running a destructor (killed at its timeout,
// crashed), which the helper below plays out in a process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "processes.h"
#include "sim/common/scratch_folder.h"

namespace {

using play_test::Child;
using play_test::eventually;

// Not running: gone, or a zombie waiting for whoever adopted it.
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    const std::size_t name = text.rfind(')');
    return name != std::string::npos && name + 2 < text.size() && text[name + 2] != 'Z';
}

pid_t pidIn(const std::string& path) {
    std::ifstream file(path);
    pid_t pid = 0;
    file >> pid;
    return pid;
}

class ChildProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(scratch_.create("valtrane-children-", error)) << error;
    }
    std::string path(const std::string& name) const { return (scratch_.path() / name).string(); }

    sim::ScratchFolder scratch_;
};

constexpr const char* helperPidFile = "VALTRANE_PLAY_HELPER_PID_FILE";

TEST_F(ChildProcesses, AHangingChildAndWhatItStartedEndWithTheChildsScope) {
    const std::string grandchildFile = path("grandchild");
    pid_t child = 0;
    {
        Child hanging;
        ASSERT_TRUE(hanging.start({"sh", "-c", "sleep 600 & echo $! > '" + grandchildFile + "'; sleep 600"},
                                  {}, path("out"), path("err")));
        child = hanging.pid();
        ASSERT_TRUE(eventually([&] { return pidIn(grandchildFile) > 0; }));
        ASSERT_TRUE(running(child));
        ASSERT_TRUE(running(pidIn(grandchildFile)));
    }
    EXPECT_FALSE(running(child));
    EXPECT_TRUE(eventually([&] { return !running(pidIn(grandchildFile)); }))
        << "what the child started outlived it";
}

TEST_F(ChildProcesses, AHangingChildEndsWithATestProcessThatDiesWithoutCleaningUp) {
    const std::string pidFile = path("child");
    const play_test::Finished helper = play_test::runProgram(
        {"/proc/self/exe", "--gtest_filter=ChildProcesses.HelperDiesLeavingAHangingChild"},
        // One shard of all: the helper runs whichever shard this test is in.
        {{helperPidFile, pidFile}, {"GTEST_TOTAL_SHARDS", "1"}, {"GTEST_SHARD_INDEX", "0"}},
        scratch_.path().string());
    ASSERT_EQ(helper.status, 0) << helper.out << helper.err;
    const pid_t child = pidIn(pidFile);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(eventually([&] { return !running(child); })) << "the child outlived the test process";
}

// Run alone by the test above: starts a program that would hang, then ends
// this process at once, as a kill would, no destructor run.
TEST_F(ChildProcesses, HelperDiesLeavingAHangingChild) {
    const char* pidFile = std::getenv(helperPidFile);
    if (pidFile == nullptr) GTEST_SKIP() << "a helper of the test above";
    auto* hanging = new Child;
    ASSERT_TRUE(hanging->start({"sleep", "600"}, {}, path("out"), path("err")));
    std::ofstream(pidFile) << hanging->pid() << "\n";
    std::_Exit(0);
}

}  // namespace
