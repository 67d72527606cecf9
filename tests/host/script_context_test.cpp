// The script context on the native build: a stack of its own that runs in
// strict turns with the host, on the host's thread. The cases are the Windows
// fibre's too (script_context_cases.h).
#include <gtest/gtest.h>

#include <thread>

#define SCRIPT_CONTEXT_CHECK(condition) EXPECT_TRUE(condition) << #condition
#include "tests/host/script_context_cases.h"

namespace {

namespace cases = script_context_cases;

std::thread::id scriptThread;

TEST(ScriptContextTest, RunsInTurnsWithTheHostOnItsThread) {
    scriptThread = {};
    cases::onScriptStep = [] { scriptThread = std::this_thread::get_id(); };
    cases::runsInTurnsWithTheHost();
    cases::onScriptStep = nullptr;
    EXPECT_EQ(scriptThread, std::this_thread::get_id());
}

TEST(ScriptContextTest, EndingAWaitingScriptRunsNoMoreOfIt) { cases::endingAWaitingScriptRunsNoMoreOfIt(); }

TEST(ScriptContextTest, AReturningScriptFinishesAndStaysFinished) {
    cases::aReturningScriptFinishesAndStaysFinished();
}

TEST(ScriptContextTest, AScriptHasRoomForLargeLocals) { cases::aScriptHasRoomForLargeLocals(); }

TEST(ScriptContextTest, ContextsTakeTurnsIndependently) { cases::contextsTakeTurnsIndependently(); }

TEST(ScriptContextTest, ManyContextsOneAfterAnother) { cases::manyContextsOneAfterAnother(); }

}  // namespace
