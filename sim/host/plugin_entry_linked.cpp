// Loading and unloading the plugin where it is linked into the simulator's own
// program: the runtime plays the platform's loader and calls the library entry
// itself. (Windows builds load the real Valtrane.asi instead: windows_host.cpp.)
#include <cstdint>

#include "sim/host/script_context.h"
#include "sim/host/sim_runtime.h"

extern "C" std::int32_t DllMain(HINSTANCE__* module, std::uint32_t reason, void* reserved);

namespace sim {

namespace {
// What the loader would hand the library as its module handle.
HINSTANCE__* const pluginModule = reinterpret_cast<HINSTANCE__*>(std::uintptr_t{0x180000000});
constexpr std::uint32_t processDetach = 0;
constexpr std::uint32_t processAttach = 1;
}  // namespace

void Runtime::loadPlugin() { DllMain(pluginModule, processAttach, nullptr); }

// As the Windows host does: the script's context, which waits inside the
// plugin's code, is ended first; then the library entry unregisters, and
// nothing resumes the script any more.
void Runtime::unloadPlugin() {
    if (onScriptContext()) {
        fault("unloadPlugin called from the script");
        return;
    }
    replaced_.reset();
    context_.reset();
    DllMain(pluginModule, processDetach, nullptr);
}

}  // namespace sim
