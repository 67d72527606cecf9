#include "state/plugin_state.h"

#include "runtime/keyboard.h"

PluginState pluginState;

void resetToFreshLoad() {
    pluginState = PluginState{};
    for (std::uint32_t key = 0; key < keyCodeCount; ++key) clearKeyState(key);
}
