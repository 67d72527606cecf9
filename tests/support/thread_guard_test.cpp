#include <gtest/gtest.h>

#include <thread>

// The guard that keeps ThreadSanitizer's list of tests true fires.
TEST(threadGuardDeathTest, aThreadInAnUnlabelledBinaryEndsTheTest) {
    EXPECT_DEATH(std::thread([] {}).join(), "not labelled \"threads\"");
}
