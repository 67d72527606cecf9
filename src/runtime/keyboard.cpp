#include "runtime/keyboard.h"

#include <iterator>

#include "runtime/compiler_hints.h"

KeyStateTable keyStateTable;

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// The keypad's digits and point by their scan code (0x47 to 0x53; '-' and '+'
// in between are no such keys): with NumLock off (or on, with Shift held)
// Windows sends them as the keys printed under them, with the extended flag
// clear; the dedicated keys of those codes set it.
struct KeypadKey {
    std::uint8_t sentCode;    // with NumLock off
    std::uint8_t keypadCode;  // NUMPAD0-NUMPAD9, DECIMAL
};

constexpr std::uint8_t firstKeypadScanCode = 0x47;
constexpr KeypadKey keypadKeys[] = {
    {0x24, 0x67},  // 7 HOME
    {0x26, 0x68},  // 8 UP
    {0x21, 0x69},  // 9 PRIOR
    {0, 0},        // -
    {0x25, 0x64},  // 4 LEFT
    {0x0C, 0x65},  // 5 CLEAR
    {0x27, 0x66},  // 6 RIGHT
    {0, 0},        // +
    {0x23, 0x61},  // 1 END
    {0x28, 0x62},  // 2 DOWN
    {0x22, 0x63},  // 3 NEXT
    {0x2D, 0x60},  // 0 INSERT
    {0x2E, 0x6E},  // . DELETE
};

// Shift, Ctrl and Alt: Shift's sides by scan code, Ctrl's and Alt's by the
// extended flag on their one scan code.
struct ModifierSide {
    std::uint8_t scanCode;
    bool extended;
    std::uint8_t sentCode;
    std::uint8_t sidedCode;
};

constexpr ModifierSide modifierSides[] = {
    {0x2A, false, 0x10, 0xA0}, {0x36, false, 0x10, 0xA1},  // LSHIFT, RSHIFT
    {0x1D, false, 0x11, 0xA2}, {0x1D, true, 0x11, 0xA3},   // LCONTROL, RCONTROL
    {0x38, false, 0x12, 0xA4}, {0x38, true, 0x12, 0xA5},   // LMENU, RMENU
};

constexpr std::uint32_t firstSidedCode = 0xA0;  // LSHIFT; its right side is one more, as for Ctrl and Alt

struct AlsoRecordedAsTable {
    AlsoRecordedAs rows[2][256] = {};
};

// Built once from the two lists, so that the handler finds the second record
// by one look-up.
constexpr AlsoRecordedAsTable buildAlsoRecordedAs() {
    AlsoRecordedAsTable table;
    for (auto& rows : table.rows) {
        for (AlsoRecordedAs& row : rows) row = {noSecondRecord, 0};
    }
    for (std::size_t i = 0; i < std::size(keypadKeys); ++i) {
        if (keypadKeys[i].sentCode == 0) continue;
        table.rows[0][firstKeypadScanCode + i] = {keypadKeys[i].sentCode, keypadKeys[i].keypadCode};
    }
    for (const ModifierSide& side : modifierSides)
        table.rows[side.extended ? 1 : 0][side.scanCode] = {side.sentCode, side.sidedCode};
    return table;
}

constexpr AlsoRecordedAsTable alsoRecordedAsTable = buildAlsoRecordedAs();

// Inline: the handler's few saved registers and no call are most of what it
// costs beyond its stores.
VALTRANE_ALWAYS_INLINE void record(KeyState& state, std::uint32_t tick, std::uint32_t downCode, BOOL altDown,
                                   BOOL wasDown, BOOL released) {
    state.lastEventTick.store(tick, relaxed);
    state.altDown.store(altDown, relaxed);
    state.wasDown.store(wasDown, relaxed);
    state.released.store(released, relaxed);
    state.downCode.store(downCode, relaxed);
    state.hasEvent.store(1, relaxed);
}

// The handler is the count's only writer: a plain add, no atomic
// read-modify-write, and no branch (fresh is 0 or 1).
VALTRANE_ALWAYS_INLINE void countPresses(KeyState& state, std::uint32_t fresh) {
    state.pressCount.store(state.pressCount.load(relaxed) + fresh, relaxed);
}

bool recordsDown(const KeyState& state) {
    return state.hasEvent.load(relaxed) != 0 && state.released.load(relaxed) == 0;
}

// One side of Shift, Ctrl or Alt. Windows tells the sides apart only in its
// key state: a press of the second side comes with the generic code's
// was-down flag set, letting go of the first sends nothing, and the key-up at
// the last release carries that side's scan code. So a press while the other
// side is recorded down makes both records ask Windows, and is a fresh press
// of this side when its own record was not down.
// Out of line: most events are of other keys.
VALTRANE_NOINLINE void recordSide(std::uint32_t side, std::uint32_t tick, BOOL altDown, BOOL wasDown,
                                  BOOL released) {
    KeyState& state = keyStateTable.keys[side];
    if (released != 0) {
        record(state, tick, side, altDown, wasDown, released);
        return;
    }
    const bool wasDownHere = recordsDown(state);
    std::uint32_t downCode = side;
    KeyState& other = keyStateTable.keys[side ^ 1];
    if (recordsDown(other)) {
        downCode |= keyAsksWindows;
        other.downCode.store(other.downCode.load(relaxed) | keyAsksWindows, relaxed);
    }
    record(state, tick, downCode, altDown, wasDown, released);
    countPresses(state, wasDown == 0 || !wasDownHere ? 1 : 0);
}

}  // namespace

void onKeyboardEvent(DWORD key, WORD, BYTE scanCode, BOOL isExtended, BOOL altDown, BOOL wasDown,
                     BOOL released) {
    if (key >= keyCodeCount) return;
    const std::uint32_t tick = GetTickCount();
    const std::uint32_t fresh = (wasDown | released) == 0 ? 1 : 0;
    KeyState& state = keyStateTable.keys[key];
    record(state, tick, key, altDown, wasDown, released);
    countPresses(state, fresh);
    const AlsoRecordedAs& also = alsoRecordedAs(scanCode, isExtended);
    if (also.sentCode != key) return;
    if (also.code >= firstSidedCode) {
        recordSide(also.code, tick, altDown, wasDown, released);
        return;
    }
    // A keypad key is down as the code it came as.
    KeyState& keypad = keyStateTable.keys[also.code];
    record(keypad, tick, key, altDown, wasDown, released);
    countPresses(keypad, fresh);
}

const AlsoRecordedAs& alsoRecordedAs(BYTE scanCode, BOOL isExtended) {
    return alsoRecordedAsTable.rows[isExtended != 0 ? 1 : 0][scanCode];
}

std::uint32_t genericCodeOf(std::uint32_t code) {
    for (const ModifierSide& side : modifierSides) {
        if (code == side.sidedCode) return side.sentCode;
    }
    return code;
}

void clearKeyState(std::uint32_t key) {
    if (key >= keyCodeCount) return;
    KeyState& state = keyStateTable.keys[key];
    state.hasEvent.store(0, relaxed);
    state.lastEventTick.store(0, relaxed);
    state.altDown.store(0, relaxed);
    state.wasDown.store(0, relaxed);
    state.released.store(0, relaxed);
    state.downCode.store(0, relaxed);
}

std::uint32_t keyRecordedAlsoAs(DWORD key, BYTE scanCode, BOOL isExtended) {
    const AlsoRecordedAs& also = alsoRecordedAs(scanCode, isExtended);
    return also.sentCode == key ? also.code : keyCodeCount;
}
