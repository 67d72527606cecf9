// The native build links the plugin into the simulator: loading it is giving
// its globals their initial values and calling its library entry, as the
// platform's start-up code would.
#include "sim/cli/plugin_loader.h"
#include "sim/host/sim_runtime.h"
#include "state/plugin_state.h"

namespace valtrane_cli {

const sim::PluginLoader& pluginLoader() {
    static const sim::PluginLoader loader{
        [](std::string&) {
            resetToFreshLoad();
            sim::Runtime::current()->loadPlugin();
            return true;
        },
        [] { sim::Runtime::current()->unloadPlugin(); },
    };
    return loader;
}

}  // namespace valtrane_cli
