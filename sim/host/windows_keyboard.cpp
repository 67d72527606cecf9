#include "sim/host/windows_keyboard.h"

namespace sim {

namespace {

std::size_t indexOf(const PhysicalKey& key) { return physicalKeyIndex(key); }

bool isShift(const PhysicalKey& key) { return key.code == shiftCode; }

}  // namespace

Keyboard::Keyboard(std::function<void(const KeyMessage&)> send, std::function<std::uint32_t()> now)
    : send_(std::move(send)), now_(std::move(now)) {}

void Keyboard::setAutoRepeat(bool on, std::uint32_t delayMs, std::uint32_t rateMs) {
    repeatOn_ = on;
    repeatDelay_ = delayMs;
    repeatRate_ = rateMs;
}

bool Keyboard::isPressed(const PhysicalKey& key) const { return pressed_[indexOf(key)]; }

void Keyboard::send(std::size_t key, std::uint8_t code, bool released, bool repeat) {
    const PhysicalKey& row = physicalKeys[key];
    bool wasDown = released || repeat;
    if (row.sidedCode != 0) {
        const bool genericWasDown = down_[row.code];
        down_[row.sidedCode] = !released;
        const std::uint8_t left = row.sidedCode & 0xFE;
        down_[row.code] = down_[left] || down_[left + 1];
        // The generic code goes up only with the last side, and a press of
        // the second side finds it down already.
        if (released && down_[row.code]) return;
        wasDown = wasDown || genericWasDown;
    } else {
        down_[code] = !released;
    }
    // Another window has the focus: only the key state changes.
    if (!focused_) return;
    send_(KeyMessage{code, row.scanCode, row.extended, down_[altCode], wasDown, released, repeat});
}

void Keyboard::sendShifts(bool released) {
    for (std::size_t key = 0; key < physicalKeyCount; ++key) {
        if (pressed_[key] && isShift(physicalKeys[key])) send(key, shiftCode, released, false);
    }
}

void Keyboard::press(const PhysicalKey& row) {
    const std::size_t key = indexOf(row);
    // A key already down sends nothing more when pressed: only its repeats.
    if (pressed_[key]) return;
    pressed_[key] = true;
    if (row.code == numLockCode) numLock_ = !numLock_;
    std::uint8_t code = row.code;
    if (row.numLockOff != 0) {
        if (!numLock_) {
            code = row.numLockOff;
        } else if (down_[shiftCode]) {
            code = row.numLockOff;
            wrapped_[key] = true;
            if (wrappedCount_++ == 0) sendShifts(true);
        }
    }
    sent_[key] = code;
    send(key, code, false, false);
    repeating_ = key;
    nextRepeat_ = now_() + repeatDelay_;
}

void Keyboard::release(const PhysicalKey& row) {
    const std::size_t key = indexOf(row);
    const bool wasPressed = pressed_[key];
    pressed_[key] = false;
    if (repeating_ == key) repeating_ = noKey;
    if (isShift(row) && wrappedCount_ != 0) {
        // Windows already told the handler this Shift went up.
        if (wasPressed) return;
    }
    std::uint8_t code = wasPressed ? sent_[key] : row.code;
    if (!wasPressed && row.numLockOff != 0 && !numLock_) code = row.numLockOff;
    send(key, code, true, false);
    if (wrapped_[key]) {
        wrapped_[key] = false;
        if (--wrappedCount_ == 0) sendShifts(false);
    }
}

void Keyboard::repeat(const PhysicalKey& row) {
    const std::size_t key = indexOf(row);
    std::uint8_t code = pressed_[key] ? sent_[key] : row.code;
    if (!pressed_[key] && row.numLockOff != 0 && !numLock_) code = row.numLockOff;
    send(key, code, false, true);
}

void Keyboard::sendDueRepeats() {
    if (!repeatOn_ || repeating_ == noKey) return;
    const std::uint32_t now = now_();
    if (static_cast<std::int32_t>(now - nextRepeat_) < 0) return;
    send(repeating_, sent_[repeating_], false, true);
    if (repeatRate_ == 0) {
        nextRepeat_ = now + 1;
        return;
    }
    while (static_cast<std::int32_t>(now - nextRepeat_) >= 0) nextRepeat_ += repeatRate_;
}

}  // namespace sim
