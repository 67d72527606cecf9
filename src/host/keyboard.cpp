#include "host/keyboard.h"

KeyStateTable keyStateTable;

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// Time since the key's last event, in unsigned 32-bit arithmetic, so the
// window stays right when GetTickCount wraps (every 49.7 days of uptime).
bool lastEventWithin(const KeyState& state, std::uint32_t windowMs) {
    const std::uint32_t tick = state.lastEventTick.load(relaxed);
    return static_cast<std::uint32_t>(GetTickCount() - tick) < windowMs;
}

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

bool isKeyHeld(std::uint32_t key) {
    if (key >= keyCodeCount) return false;
    const KeyState& state = keyStateTable.keys[key];
    if (state.hasEvent.load(relaxed) == 0) return false;
    return lastEventWithin(state, keyHeldWindowMs) && state.released.load(relaxed) == 0;
}

bool isKeyJustReleased(std::uint32_t key) {
    if (key >= keyCodeCount) return false;
    const KeyState& state = keyStateTable.keys[key];
    if (state.hasEvent.load(relaxed) == 0) return false;
    return lastEventWithin(state, keyReleasedWindowMs) && state.released.load(relaxed) != 0;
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
