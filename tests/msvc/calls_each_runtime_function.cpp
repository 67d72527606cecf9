// Calls each of the eight runtime functions once, so that the object names
// each one as Visual C++ binds the plugin to ScriptHookV.dll (the import
// check reads those names; the object is never linked).
#if !defined(_MSC_VER) || defined(__GNUC__)
#error "built for the MSVC target only: runtime.h must take its Visual C++ branch"
#endif

#include "runtime/runtime.h"

namespace {
void script() {}
void onKey(DWORD, WORD, BYTE, BOOL, BOOL, BOOL, BOOL) {}
}  // namespace

PUINT64 callEachRuntimeFunction(HINSTANCE module) {
    scriptRegister(module, script);
    scriptUnregister(script);
    keyboardHandlerRegister(onKey);
    keyboardHandlerUnregister(onKey);
    scriptWait(0);
    nativeInit(0x1234);
    nativePush64(7);
    return nativeCall();
}
