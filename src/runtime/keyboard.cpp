#include "runtime/keyboard.h"

KeyStateTable keyStateTable;

namespace {
constexpr auto relaxed = std::memory_order_relaxed;
}  // namespace

void onKeyboardEvent(DWORD key, WORD, BYTE, BOOL, BOOL altDown, BOOL wasDown, BOOL released) {
    if (key >= keyCodeCount) return;
    KeyState& state = keyStateTable.keys[key];
    state.lastEventTick.store(GetTickCount(), relaxed);
    state.altDown.store(altDown, relaxed);
    state.wasDown.store(wasDown, relaxed);
    state.released.store(released, relaxed);
    state.hasEvent.store(1, relaxed);
}

void clearKeyState(std::uint32_t key) {
    if (key >= keyCodeCount) return;
    KeyState& state = keyStateTable.keys[key];
    state.hasEvent.store(0, relaxed);
    state.lastEventTick.store(0, relaxed);
    state.altDown.store(0, relaxed);
    state.wasDown.store(0, relaxed);
    state.released.store(0, relaxed);
}
