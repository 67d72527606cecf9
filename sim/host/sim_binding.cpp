// The runtime's functions as the plugin declares them, bound to the simulated
// runtime. A signature that drifts from the plugin's declarations fails to link.
#include <cstdint>
#include <cstdlib>

#include "sim/host/sim_runtime.h"

namespace {
sim::Runtime& runtime() { return *sim::Runtime::current(); }
}  // namespace

void scriptRegister(HINSTANCE__* module, void (*script)()) { runtime().doScriptRegister(module, script); }
void scriptUnregister(void (*script)()) { runtime().doScriptUnregister(script); }
void keyboardHandlerRegister(sim::KeyboardHandler handler) { runtime().doKeyboardHandlerRegister(handler); }
void keyboardHandlerUnregister(sim::KeyboardHandler handler) {
    runtime().doKeyboardHandlerUnregister(handler);
}
void scriptWait(std::uint32_t ms) { runtime().doScriptWait(ms); }
void nativeInit(std::uint64_t hash) { runtime().doNativeInit(hash); }
void nativePush64(std::uint64_t value) { runtime().doNativePush64(value); }
std::uint64_t* nativeCall() { return runtime().doNativeCall(); }
// The virtual clock (or a replay's); read from the keyboard handler's context too.
std::uint32_t GetTickCount() { return runtime().pluginTick(); }
// The C runtime's rand(), or a replay's.
int runtimeRandom() {
    const sim::Runtime* current = sim::Runtime::current();
    return current != nullptr && current->answersRandom() ? current->pluginRandom() : std::rand();
}
// The fibre the script runs on, as the runtime switches them.
void* GetCurrentFiber() { return const_cast<void*>(runtime().scriptFibre()); }
// The simulated keyboard's state; no runtime, no key down.
short GetAsyncKeyState(int key) {
    const sim::Runtime* current = sim::Runtime::current();
    return current != nullptr ? current->pluginKeyState(key) : 0;
}
