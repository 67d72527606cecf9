// The script context's Windows back end: a fibre that runs in strict turns
// with the host, the way Script Hook V runs a script and its scriptWait. The
// cases are the native back end's too (script_context_cases.h); the fibre's
// own checks are on the thread's state.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "tests/windows/check.h"

#define SCRIPT_CONTEXT_CHECK(condition) CHECK(condition)
#include "tests/host/script_context_cases.h"

namespace cases = script_context_cases;

int main() {
    CHECK(IsThreadAFiber() == FALSE);
    // The host thread is made a fibre while a context lives; the case ends
    // with the script suspended inside its endless loop.
    cases::runsInTurnsWithTheHost([] { CHECK(IsThreadAFiber() != FALSE); });
    // Once every context has ended the thread is turned back, as it was.
    CHECK(IsThreadAFiber() == FALSE);
    cases::endingAWaitingScriptRunsNoMoreOfIt();
    cases::aReturningScriptFinishesAndStaysFinished();
    cases::aScriptHasRoomForLargeLocals();
    cases::contextsTakeTurnsIndependently();
    cases::manyContextsOneAfterAnother();
    CHECK(IsThreadAFiber() == FALSE);
    return windows_test::finish();
}
