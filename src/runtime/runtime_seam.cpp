#include "runtime/runtime_seam.h"

#include <cstdlib>

namespace {

#if defined(_WIN32) && defined(__GNUC__)
// GCC cannot take the address of a function declared with an assembler label
// that needs quotes (the decorated names, runtime.h): its reference to the
// address names the label unquoted, which the assembler refuses. Each runtime
// function is reached through a function of our own instead, one jump more.
void plainScriptWait(DWORD milliseconds) { scriptWait(milliseconds); }
void plainNativeInit(UINT64 hash) { nativeInit(hash); }
void plainNativePush64(UINT64 value) { nativePush64(value); }
PUINT64 plainNativeCall() { return nativeCall(); }
#else
const auto plainScriptWait = scriptWait;
const auto plainNativeInit = nativeInit;
const auto plainNativePush64 = nativePush64;
const auto plainNativeCall = nativeCall;
#endif

#ifdef _WIN32
int plainRandom() { return std::rand(); }
#else
const auto plainRandom = runtimeRandom;
#endif

}  // namespace

RuntimeSeam plainRuntimeSeam() {
    // Read when called: the simulator points the plugin's imports of the clock
    // and the key state elsewhere after loading it, and a life starts after
    // that (recording.cpp fills the table again then).
    return RuntimeSeam{plainScriptWait,   plainNativeInit, plainNativePush64, plainNativePush64,
                       plainNativePush64, plainNativeCall, plainNativeCall,   plainNativeCall,
                       plainNativeCall,   GetTickCount,    GetAsyncKeyState,  plainRandom};
}

RuntimeSeam runtimeSeam = plainRuntimeSeam();
