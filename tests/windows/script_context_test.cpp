// The script context's Windows back end: a fibre that runs in strict turns
// with the host, the way Script Hook V runs a script and its scriptWait.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstring>

#include "sim/host/script_context.h"
#include "tests/windows/check.h"

namespace {

sim::ScriptContext* running = nullptr;
int steps = 0;
bool sawCurrentInside = false;

void countingScript() {
    for (;;) {
        sawCurrentInside = running->isCurrent();
        ++steps;
        running->yield();
    }
}

void twoStepScript() {
    ++steps;
    running->yield();
    ++steps;
}

// Uses a good part of a thread-sized stack, as a script with large locals may.
void deepStackScript() {
    volatile char buffer[512 * 1024];
    std::memset(const_cast<char*>(buffer), 1, sizeof buffer);
    steps = buffer[sizeof buffer - 1];
    running->yield();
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

void runsInTurnsWithTheHost() {
    steps = 0;
    sim::ScriptContext context(countingScript);
    running = &context;
    CHECK(steps == 0);  // nothing runs before the first resume
    CHECK(!context.isCurrent());
    context.resume();
    CHECK(steps == 1);
    CHECK(sawCurrentInside);
    CHECK(!context.isCurrent());
    context.resume();
    context.resume();
    CHECK(steps == 3);
    CHECK(!context.finished());
    CHECK(IsThreadAFiber() != FALSE);  // the host thread was made a fibre
    // Ends here with the script suspended inside its endless loop.
}

void aReturningScriptFinishes() {
    steps = 0;
    sim::ScriptContext context(twoStepScript);
    running = &context;
    context.resume();
    CHECK(steps == 1);
    CHECK(!context.finished());
    context.resume();
    CHECK(steps == 2);
    CHECK(context.finished());
    context.resume();  // a finished script stays finished
    CHECK(steps == 2);
}

void aScriptHasAThreadSizedStack() {
    steps = 0;
    sim::ScriptContext context(deepStackScript);
    running = &context;
    context.resume();
    CHECK(steps == 1);
}

void contextsTakeTurnsIndependently() {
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
    CHECK(firstSteps == 3);
    CHECK(secondSteps == 2);
}

void theThreadIsAThreadAgainAfterwards() {
    // The thread was no fibre before the first context; once every context
    // has ended it is turned back, as it was.
    CHECK(IsThreadAFiber() == FALSE);
}

}  // namespace

int main() {
    CHECK(IsThreadAFiber() == FALSE);
    runsInTurnsWithTheHost();
    theThreadIsAThreadAgainAfterwards();
    aReturningScriptFinishes();
    aScriptHasAThreadSizedStack();
    contextsTakeTurnsIndependently();
    theThreadIsAThreadAgainAfterwards();
    return windows_test::finish();
}
