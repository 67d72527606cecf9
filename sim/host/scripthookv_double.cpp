// ScriptHookV.dll, the test double (see scripthookv_double.h). The eight
// functions are defined from the plugin's own declarations in src/runtime/runtime.h,
// so they carry the decorated names that the plugin imports (asm labels with
// GCC, MSVC's own mangling otherwise); ScriptHookV.def exports exactly those.
// A definition whose signature drifted from the declaration would be a new
// overload without that name, and the link of this DLL would fail.
#include <cstdio>
#include <cstdlib>

#include "runtime/runtime.h"
#include "sim/host/scripthookv_double.h"

namespace {

const sim::ScriptHookBindings* boundHost = nullptr;

const sim::ScriptHookBindings& host() {
    if (boundHost == nullptr) {
        std::fputs("ScriptHookV.dll (Valtrane test double): called with no simulated runtime bound\n",
                   stderr);
        std::abort();
    }
    return *boundHost;
}

// The plugin's handler type names DWORD (unsigned long) where the simulator
// says std::uint32_t (unsigned int): the same 32-bit unsigned value and the
// same calling convention on Windows x64, only a different C++ spelling.
using SimKeyboardHandler = void (*)(std::uint32_t, std::uint16_t, std::uint8_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t);
static_assert(sizeof(DWORD) == sizeof(std::uint32_t) && sizeof(BOOL) == sizeof(std::int32_t),
              "the handler's arguments have the simulator's widths");

SimKeyboardHandler asSimHandler(KeyboardHandler handler) {
    return reinterpret_cast<SimKeyboardHandler>(reinterpret_cast<void (*)()>(handler));
}

}  // namespace

extern "C" void valtraneBindScriptHookDouble(const sim::ScriptHookBindings* bindings) {
    boundHost = bindings;
}

void scriptRegister(HINSTANCE module, ScriptFunction script) { host().scriptRegister(module, script); }
void scriptUnregister(ScriptFunction script) { host().scriptUnregister(script); }
void keyboardHandlerRegister(KeyboardHandler handler) {
    host().keyboardHandlerRegister(asSimHandler(handler));
}
void keyboardHandlerUnregister(KeyboardHandler handler) {
    host().keyboardHandlerUnregister(asSimHandler(handler));
}
void scriptWait(DWORD milliseconds) { host().scriptWait(milliseconds); }
void nativeInit(UINT64 hash) { host().nativeInit(hash); }
void nativePush64(UINT64 value) { host().nativePush64(value); }
PUINT64 nativeCall() { return host().nativeCall(); }
