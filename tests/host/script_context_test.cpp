// The script context on the native build: a stack of its own that runs in
// strict turns with the host, on the host's thread.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "sim/host/script_context.h"

namespace {

sim::ScriptContext* running = nullptr;
int steps = 0;
int stepsAfterLastYield = 0;
bool sawCurrentInside = false;
std::thread::id scriptThread;

void countingScript() {
    for (;;) {
        sawCurrentInside = running->isCurrent();
        scriptThread = std::this_thread::get_id();
        ++steps;
        running->yield();
        ++stepsAfterLastYield;
    }
}

void twoStepScript() {
    ++steps;
    running->yield();
    ++steps;
}

// Uses half of the stack a Windows fibre gets, as a script with large locals may.
void deepStackScript() {
    volatile char buffer[512 * 1024];
    std::memset(const_cast<char*>(buffer), 1, sizeof buffer);
    steps = buffer[sizeof buffer - 1];
    running->yield();
}

class ScriptContextTest : public ::testing::Test {
protected:
    ScriptContextTest() {
        steps = 0;
        stepsAfterLastYield = 0;
        sawCurrentInside = false;
    }
};

TEST_F(ScriptContextTest, RunsInTurnsWithTheHostOnItsThread) {
    sim::ScriptContext context(countingScript);
    running = &context;
    EXPECT_EQ(steps, 0);  // nothing runs before the first resume
    EXPECT_FALSE(context.isCurrent());
    context.resume();
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(sawCurrentInside);
    EXPECT_FALSE(context.isCurrent());
    EXPECT_EQ(scriptThread, std::this_thread::get_id());
    context.resume();
    context.resume();
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(context.finished());
}

TEST_F(ScriptContextTest, EndingAWaitingScriptRunsNoMoreOfIt) {
    {
        sim::ScriptContext context(countingScript);
        running = &context;
        context.resume();
        context.resume();
        EXPECT_EQ(stepsAfterLastYield, 1);
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(stepsAfterLastYield, 1);
    {
        sim::ScriptContext neverResumed(countingScript);
    }
    EXPECT_EQ(steps, 2);
}

TEST_F(ScriptContextTest, AReturningScriptFinishesAndStaysFinished) {
    sim::ScriptContext context(twoStepScript);
    running = &context;
    context.resume();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(context.finished());
    context.resume();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(context.finished());
    context.resume();
    EXPECT_EQ(steps, 2);
}

TEST_F(ScriptContextTest, AScriptHasRoomForLargeLocals) {
    sim::ScriptContext context(deepStackScript);
    running = &context;
    context.resume();
    EXPECT_EQ(steps, 1);
}

sim::ScriptContext* first = nullptr;
sim::ScriptContext* second = nullptr;
int firstSteps = 0;
int secondSteps = 0;
void firstScript() {
    for (;;) {
        ++firstSteps;
        first->yield();
    }
}
void secondScript() {
    for (;;) {
        ++secondSteps;
        second->yield();
    }
}

TEST_F(ScriptContextTest, ContextsTakeTurnsIndependently) {
    firstSteps = secondSteps = 0;
    sim::ScriptContext a(firstScript);
    sim::ScriptContext b(secondScript);
    first = &a;
    second = &b;
    a.resume();
    b.resume();
    b.resume();
    a.resume();
    a.resume();
    EXPECT_EQ(firstSteps, 3);
    EXPECT_EQ(secondSteps, 2);
}

// Contexts made one after another may get the stack the last one left, with
// frames of another shape in it: nothing of an ended script may confuse the
// next (under the sanitizers too).
TEST_F(ScriptContextTest, ManyContextsOneAfterAnother) {
    int rounds = 0;
    for (int round = 0; round < 40; ++round) {
        steps = 0;
        sim::ScriptContext context(round % 2 == 0 ? deepStackScript : countingScript);
        running = &context;
        context.resume();
        context.resume();
        rounds += steps;
    }
    EXPECT_EQ(rounds, 20 * 1 + 20 * 2);
}

}  // namespace
