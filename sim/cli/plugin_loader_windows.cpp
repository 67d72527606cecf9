// The Windows build loads the real Valtrane.asi from the program's folder: the
// Windows loader binds its imports to the ScriptHookV.dll test double and runs
// DllMain. The trace's file events come from the plugin's own fopen import,
// pointed at a watch here, as the native build's link-time wrap of fopen does.
#include "sim/host/windows_api.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "sim/cli/plugin_loader.h"
#include "sim/host/sim_runtime.h"
#include "sim/host/windows_host.h"

namespace valtrane_cli {

namespace {

using OpenFunction = std::FILE* (*)(const char* path, const char* mode);

// What the plugin's import pointed at before the watch: its C runtime's fopen,
// whose FILE the plugin goes on to read and close with that runtime.
OpenFunction pluginFopen = nullptr;

std::FILE* watchedFopen(const char* path, const char* mode) {
    std::FILE* const file = pluginFopen(path, mode);
    if (sim::Runtime* runtime = sim::Runtime::current()) runtime->noteFileOpen(path, file != nullptr);
    return file;
}

// The runtime's last fault, if it is newer than the first `before`: why
// loading failed.
std::string newFault(const sim::Runtime& runtime, std::size_t before, const char* otherwise) {
    return runtime.faults().size() > before ? runtime.faults().back() : std::string(otherwise);
}

bool load(std::string& error) {
    sim::Runtime& runtime = *sim::Runtime::current();
    const std::size_t faultsBefore = runtime.faults().size();
    runtime.loadPlugin();
    HINSTANCE__* const plugin = sim::loadedPlugin();
    if (plugin == nullptr) {
        error = newFault(runtime, faultsBefore, "the plugin could not be loaded");
        return false;
    }
    if (runtime.faults().size() > faultsBefore) {
        // Loaded, but not as a run needs it (the virtual clock, for one).
        error = newFault(runtime, faultsBefore, "");
        runtime.unloadPlugin();
        return false;
    }
    // DllMain only registers, so nothing was opened before the watch is in.
    void** const slot = sim::findImportSlot(plugin, "fopen");
    if (slot == nullptr) {
        // A plugin with the C runtime linked in (MSVC's static runtime) opens
        // files without an import to watch. It still runs; the trace says
        // nothing of its files, and the message tells why.
        std::fputs("valtrane-sim: the plugin imports no fopen: the trace shows no file events\n", stderr);
        return true;
    }
    pluginFopen = reinterpret_cast<OpenFunction>(*slot);
    if (sim::patchImport(plugin, "fopen", reinterpret_cast<void*>(&watchedFopen)) <= 0) {
        error = "the plugin's fopen could not be pointed at the file watch";
        runtime.unloadPlugin();
        return false;
    }
    return true;
}

void unload() { sim::Runtime::current()->unloadPlugin(); }

}  // namespace

const sim::PluginLoader& pluginLoader() {
    static const sim::PluginLoader loader{load, unload};
    return loader;
}

}  // namespace valtrane_cli
