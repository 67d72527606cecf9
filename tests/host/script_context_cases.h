// The script context's cases, the same for both back ends: the native one
// (boost's fcontext, under GoogleTest: tests/host/script_context_test.cpp)
// and the Windows fibre (under Wine: tests/windows/script_context_test.cpp).
// Each includer defines SCRIPT_CONTEXT_CHECK(condition) first, as its own
// framework checks a condition, and runs every case; what only one back end
// can show (the thread, the fibre state) it checks through the hooks.
#pragma once

#include <cstring>

#include "sim/host/script_context.h"

#ifndef SCRIPT_CONTEXT_CHECK
#error "define SCRIPT_CONTEXT_CHECK(condition) before including script_context_cases.h"
#endif

namespace script_context_cases {

inline sim::ScriptContext* running = nullptr;
inline int steps = 0;
inline int stepsAfterLastYield = 0;
inline bool sawCurrentInside = false;
// Called by the counting script at each step, on the script's stack.
inline void (*onScriptStep)() = nullptr;

inline void countingScript() {
    for (;;) {
        sawCurrentInside = running->isCurrent();
        if (onScriptStep != nullptr) onScriptStep();
        ++steps;
        running->yield();
        ++stepsAfterLastYield;
    }
}

inline void twoStepScript() {
    ++steps;
    running->yield();
    ++steps;
}

// Uses half of the stack a Windows fibre gets, as a script with large locals may.
inline void deepStackScript() {
    volatile char buffer[512 * 1024];
    std::memset(const_cast<char*>(buffer), 1, sizeof buffer);
    steps = buffer[sizeof buffer - 1];
    running->yield();
}

inline sim::ScriptContext* first = nullptr;
inline sim::ScriptContext* second = nullptr;
inline int firstSteps = 0;
inline int secondSteps = 0;
inline void firstScript() {
    for (;;) {
        ++firstSteps;
        first->yield();
    }
}
inline void secondScript() {
    for (;;) {
        ++secondSteps;
        second->yield();
    }
}

inline void reset() {
    steps = 0;
    stepsAfterLastYield = 0;
    sawCurrentInside = false;
}

// whileSuspended runs on the host with the script suspended inside its loop.
inline void runsInTurnsWithTheHost(void (*whileSuspended)() = nullptr) {
    reset();
    sim::ScriptContext context(countingScript);
    running = &context;
    SCRIPT_CONTEXT_CHECK(steps == 0);  // nothing runs before the first resume
    SCRIPT_CONTEXT_CHECK(!context.isCurrent());
    context.resume();
    SCRIPT_CONTEXT_CHECK(steps == 1);
    SCRIPT_CONTEXT_CHECK(sawCurrentInside);
    SCRIPT_CONTEXT_CHECK(!context.isCurrent());
    context.resume();
    context.resume();
    SCRIPT_CONTEXT_CHECK(steps == 3);
    SCRIPT_CONTEXT_CHECK(!context.finished());
    if (whileSuspended != nullptr) whileSuspended();
}

inline void endingAWaitingScriptRunsNoMoreOfIt() {
    reset();
    {
        sim::ScriptContext context(countingScript);
        running = &context;
        context.resume();
        context.resume();
        SCRIPT_CONTEXT_CHECK(stepsAfterLastYield == 1);
    }
    SCRIPT_CONTEXT_CHECK(steps == 2);
    SCRIPT_CONTEXT_CHECK(stepsAfterLastYield == 1);
    { sim::ScriptContext neverResumed(countingScript); }
    SCRIPT_CONTEXT_CHECK(steps == 2);
}

inline void aReturningScriptFinishesAndStaysFinished() {
    reset();
    sim::ScriptContext context(twoStepScript);
    running = &context;
    context.resume();
    SCRIPT_CONTEXT_CHECK(steps == 1);
    SCRIPT_CONTEXT_CHECK(!context.finished());
    context.resume();
    SCRIPT_CONTEXT_CHECK(steps == 2);
    SCRIPT_CONTEXT_CHECK(context.finished());
    context.resume();
    SCRIPT_CONTEXT_CHECK(steps == 2);
}

inline void aScriptHasRoomForLargeLocals() {
    reset();
    sim::ScriptContext context(deepStackScript);
    running = &context;
    context.resume();
    SCRIPT_CONTEXT_CHECK(steps == 1);
}

inline void contextsTakeTurnsIndependently() {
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
    SCRIPT_CONTEXT_CHECK(firstSteps == 3);
    SCRIPT_CONTEXT_CHECK(secondSteps == 2);
}

// Contexts made one after another may get the stack the last one left, with
// frames of another shape in it: nothing of an ended script may confuse the
// next (under the sanitizers too).
inline void manyContextsOneAfterAnother() {
    int rounds = 0;
    for (int round = 0; round < 40; ++round) {
        steps = 0;
        sim::ScriptContext context(round % 2 == 0 ? deepStackScript : countingScript);
        running = &context;
        context.resume();
        context.resume();
        rounds += steps;
    }
    SCRIPT_CONTEXT_CHECK(rounds == 20 * 1 + 20 * 2);
}

}  // namespace script_context_cases
