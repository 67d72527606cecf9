// Built for the hosts only (the simulator, the tests, the bench, the
// fuzzers), never into Valtrane.asi: see CMakeLists.txt.
#include "runtime/keyboard.h"
#include "state/plugin_state.h"

void resetToFreshLoad() {
    pluginState = PluginState{};
    for (std::uint32_t key = 0; key < keyCodeCount; ++key) {
        clearKeyState(key);
        keyStateTable.keys[key].pressCount.store(0, std::memory_order_relaxed);
    }
}
