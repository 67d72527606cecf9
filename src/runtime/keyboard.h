// The last event of every virtual key, written by the runtime's keyboard
// handler and read by the script once per frame. There is no queue: each event
// overwrites its key's record.
//
// A key counts as held while its last event was a press less than 5 s back,
// or, past that, for as long as Windows says it is still down: a keyboard
// repeats only the key pressed last, so Shift held for a drift goes silent as
// soon as the throttle is pressed after it. Without its release the 5 s window
// still ends a key that is up (its release went to another window).
//
// Keys are recorded as players name them as well as under the code Windows
// sends: Shift, Ctrl and Alt also under their sided codes (LSHIFT...), told by
// scan code or extended flag, and the keypad's digits and point under their
// NUMPAD codes whatever NumLock says.
//
// With both sides of a modifier down, Windows sends nothing when the first is
// let go: its one key-up comes at the last release. So once the second side is
// pressed, both sided records count as held only while Windows says that side
// is down.
//
// Each record also counts its fresh presses (a press that is no repeat), so
// that a reader acting on presses sees a tap that came and went between two of
// its looks: it keeps the count it has acted on (the menu, controls/).
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/runtime.h"
#include "runtime/runtime_seam.h"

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
    // The code to ask Windows about whether the key is still down: the
    // record's own, or the code a keypad key came as with NumLock off.
    // With keyAsksWindows set, the record counts as held only while Windows
    // says that code is down, however recent its press.
    std::atomic<std::uint32_t> downCode{0};
    // Fresh presses since load; clearing the record leaves it, so that a
    // reader's count stays comparable. Written by the handler alone.
    std::atomic<std::uint32_t> pressCount{0};
};

constexpr std::uint32_t keyAsksWindows = 0x100;

constexpr std::uint32_t keyCodeCount = 255;  // codes 0..254; 255 and above never count

struct KeyStateTable {
    KeyState keys[keyCodeCount];
};

extern KeyStateTable keyStateTable;

constexpr std::uint32_t keyHeldWindowMs = 5000;
constexpr std::uint32_t keyReleasedWindowMs = 100;

void onKeyboardEvent(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended, BOOL altDown, BOOL wasDown,
                     BOOL released);
// The second code a key message is recorded under, by its scan code and
// extended flag: a side of Shift, Ctrl or Alt (LSHIFT...), or a keypad key's
// NUMPAD code when it came as the key printed under it. It applies only to a
// message whose code is sentCode; noSecondRecord matches no code.
struct AlsoRecordedAs {
    std::uint8_t sentCode;
    std::uint8_t code;
};
constexpr std::uint8_t noSecondRecord = 0xFF;
const AlsoRecordedAs& alsoRecordedAs(BYTE scanCode, BOOL isExtended);

// Blanks key's record (no event since); its press count stays.
// The code Windows sends for a sided code of Shift, Ctrl or Alt (LSHIFT and
// RSHIFT are SHIFT), or code itself for any other.
std::uint32_t genericCodeOf(std::uint32_t code);
void clearKeyState(std::uint32_t key);

// The second code an event is recorded under (a sided or a keypad code), or
// keyCodeCount when none: what a recording asks to know whether the plugin
// reads a key.
std::uint32_t keyRecordedAlsoAs(DWORD key, BYTE scanCode, BOOL isExtended);

// The queries run in every frame, mostly for keys without a recent event:
// defined here so that such a key costs its caller a few loads and no call.
namespace key_detail {

constexpr auto relaxed = std::memory_order_relaxed;

// Time since the key's last event, in unsigned 32-bit arithmetic, so the
// window stays right when GetTickCount wraps (every 49.7 days of uptime).
inline bool lastEventWithin(const KeyState& state, std::uint32_t windowMs) {
    const std::uint32_t tick = state.lastEventTick.load(relaxed);
    return static_cast<std::uint32_t>(scriptTickCount() - tick) < windowMs;
}

inline bool isDownNow(std::uint32_t code) {
    return (static_cast<unsigned short>(scriptAsyncKeyState(static_cast<int>(code))) & 0x8000u) != 0;
}

}  // namespace key_detail

inline bool isKeyHeld(std::uint32_t key) {
    if (key >= keyCodeCount) return false;
    const KeyState& state = keyStateTable.keys[key];
    if (state.hasEvent.load(key_detail::relaxed) == 0) return false;
    const bool recent = key_detail::lastEventWithin(state, keyHeldWindowMs);
    if (state.released.load(key_detail::relaxed) != 0) return false;
    const std::uint32_t downCode = state.downCode.load(key_detail::relaxed);
    if (recent && (downCode & keyAsksWindows) == 0) return true;
    return key_detail::isDownNow(downCode & ~keyAsksWindows);
}

// The fresh presses recorded for key since load (0 for a code past the table).
inline std::uint32_t keyPressCount(std::uint32_t key) {
    if (key >= keyCodeCount) return 0;
    return keyStateTable.keys[key].pressCount.load(key_detail::relaxed);
}

inline bool isKeyJustReleased(std::uint32_t key) {
    if (key >= keyCodeCount) return false;
    const KeyState& state = keyStateTable.keys[key];
    if (state.hasEvent.load(key_detail::relaxed) == 0) return false;
    return key_detail::lastEventWithin(state, keyReleasedWindowMs) &&
           state.released.load(key_detail::relaxed) != 0;
}
