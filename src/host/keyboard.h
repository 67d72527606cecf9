// The last event of every virtual key, written by the runtime's keyboard
// handler and read by the script once per frame. There is no queue: each event
// overwrites its key's record.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/runtime.h"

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

void onKeyboardEvent(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended, BOOL altDown,
                     BOOL wasDown, BOOL released);
bool isKeyHeld(std::uint32_t key);
bool isKeyJustReleased(std::uint32_t key);
void clearKeyState(std::uint32_t key);
