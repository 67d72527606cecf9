#include "runtime/keyboard.h"

#include <iterator>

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

constexpr std::uint32_t noKey = keyCodeCount;

// The second code a key is recorded under, or noKey.
std::uint32_t playerCodeOf(DWORD key, BYTE scanCode, BOOL isExtended) {
    switch (key) {
        case 0x10:  // SHIFT: the right one has a scan code of its own
            return scanCode == 0x36 ? 0xA1 : scanCode == 0x2A ? 0xA0 : noKey;
        case 0x11:  // CONTROL: LCONTROL, RCONTROL
            return isExtended != 0 ? 0xA3 : 0xA2;
        case 0x12:  // MENU: LMENU, RMENU
            return isExtended != 0 ? 0xA5 : 0xA4;
        default:
            break;
    }
    const unsigned row = static_cast<unsigned>(scanCode) - firstKeypadScanCode;
    if (isExtended != 0 || row >= std::size(keypadKeys)) return noKey;
    const KeypadKey& keypad = keypadKeys[row];
    return keypad.sentCode != 0 && keypad.sentCode == key ? keypad.keypadCode : noKey;
}

void record(std::uint32_t key, std::uint32_t downCode, BOOL altDown, BOOL wasDown, BOOL released) {
    KeyState& state = keyStateTable.keys[key];
    state.lastEventTick.store(GetTickCount(), relaxed);
    state.altDown.store(altDown, relaxed);
    state.wasDown.store(wasDown, relaxed);
    state.released.store(released, relaxed);
    state.downCode.store(downCode, relaxed);
    state.hasEvent.store(1, relaxed);
}

}  // namespace

void onKeyboardEvent(DWORD key, WORD, BYTE scanCode, BOOL isExtended, BOOL altDown, BOOL wasDown,
                     BOOL released) {
    if (key >= keyCodeCount) return;
    record(key, key, altDown, wasDown, released);
    const std::uint32_t playerCode = playerCodeOf(key, scanCode, isExtended);
    if (playerCode == noKey) return;
    // A sided code is Windows' own to ask about; a keypad key is down as the
    // code it came as.
    record(playerCode, playerCode >= 0xA0 ? playerCode : key, altDown, wasDown, released);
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
    return playerCodeOf(key, scanCode, isExtended);
}
