// The last event of every virtual key, written by the runtime's keyboard
// handler and read by the script once per frame. There is no queue: each event
// overwrites its key's record.
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/runtime.h"

// Every field is a whole 32-bit value shared with the keyboard handler's
// context without a lock; relaxed atomics give exactly that.
struct KeyState {
    std::atomic<std::uint32_t> lastEventTick{0};
    std::atomic<std::int32_t> altDown{0};
    std::atomic<std::int32_t> wasDown{0};
    std::atomic<std::int32_t> released{0};
    // Nonzero once an event has been recorded since load or since the last
    // clear: a blank record counts as neither held nor released at any tick.
    std::atomic<std::uint32_t> hasEvent{0};
};

constexpr std::uint32_t keyCodeCount = 255;  // codes 0..254; 255 and above never count

struct KeyStateTable {
    KeyState keys[keyCodeCount];
};

extern KeyStateTable keyStateTable;

constexpr std::uint32_t keyHeldWindowMs = 5000;
constexpr std::uint32_t keyReleasedWindowMs = 100;

void onKeyboardEvent(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended, BOOL altDown, BOOL wasDown,
                     BOOL released);
void clearKeyState(std::uint32_t key);

// The queries run in every frame, mostly for keys without a recent event:
// defined here so that such a key costs its caller a few loads and no call.
namespace key_detail {

constexpr auto relaxed = std::memory_order_relaxed;

// Time since the key's last event, in unsigned 32-bit arithmetic, so the
// window stays right when GetTickCount wraps (every 49.7 days of uptime).
inline bool lastEventWithin(const KeyState& state, std::uint32_t windowMs) {
    const std::uint32_t tick = state.lastEventTick.load(relaxed);
    return static_cast<std::uint32_t>(GetTickCount() - tick) < windowMs;
}

}  // namespace key_detail

inline bool isKeyHeld(std::uint32_t key) {
    if (key >= keyCodeCount) return false;
    const KeyState& state = keyStateTable.keys[key];
    if (state.hasEvent.load(key_detail::relaxed) == 0) return false;
    return key_detail::lastEventWithin(state, keyHeldWindowMs) &&
           state.released.load(key_detail::relaxed) == 0;
}

inline bool isKeyJustReleased(std::uint32_t key) {
    if (key >= keyCodeCount) return false;
    const KeyState& state = keyStateTable.keys[key];
    if (state.hasEvent.load(key_detail::relaxed) == 0) return false;
    return key_detail::lastEventWithin(state, keyReleasedWindowMs) &&
           state.released.load(key_detail::relaxed) != 0;
}
