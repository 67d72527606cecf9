// The fibre the runtime runs the script on: a wait that comes back on another
// one came back to a replaced life of the script (controls/frame_wait.h).
#pragma once

#include "runtime/runtime.h"

// GCC 12 mistakes the thread block read inside Windows' GetCurrentFiber
// (gs:[0x20]) for an out-of-bounds array access; the read is what Windows
// documents.
#if defined(_WIN32) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
inline void* currentScriptFibre() { return GetCurrentFiber(); }
#if defined(_WIN32) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
