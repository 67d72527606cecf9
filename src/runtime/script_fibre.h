// Which fibre the runtime runs the script on. The runtime starts the script
// function again, on a new fibre, whenever the game loads a save, and lets the
// earlier fibre come back from its wait once more in the new session, never
// to be resumed after that. The fibre it then runs on is no longer the one it
// waited on: that is how a life of the script tells that a newer one replaced
// it (comparing with any value kept in a global would not do: the newer life
// may have started before this last pass or after it).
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
