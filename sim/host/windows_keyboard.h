// The keyboard as Windows reports it to a keyboard handler: the player presses
// and releases physical keys (physical_keys.h), and this turns them into the
// key messages Windows sends, with their auto-repeat, NumLock and the state
// GetAsyncKeyState answers.
//
// - Auto-repeat: only the key pressed last repeats, from its press (after the
//   repeat delay) until it is released or another key is pressed; a key held
//   before it does not start again. Repeats that fell due while a frame ran
//   are sent once, when the next frame starts.
// - NumLock (on at start): its key toggles it at each press. With it off, the
//   keypad's digits and point send the codes printed under them (UP, CLEAR,
//   INSERT...) with the extended flag clear. With it on and a Shift held, they
//   do the same, and Windows wraps the key in a Shift release before its press
//   and a Shift press after its release, though the player never let go.
// - Shift, Ctrl and Alt send their generic codes (SHIFT, CONTROL, MENU). With
//   both sides of one down, the second side's press comes with the "was
//   down" flag set (the generic code was down), letting go of the first sends
//   nothing, and the generic key-up comes at the last release, with that
//   side's scan code.
// - GetAsyncKeyState's "down" follows the keys: the codes sent, and for
//   Shift, Ctrl and Alt each sided code on its own and the generic one down
//   while either side is.
// - The focus: while another window has it, presses, releases and repeats
//   send no message to the game's window; only the key state changes. Coming
//   back sends nothing either: a key let go meanwhile is up without a release
//   the game ever got, a key still held repeats again if it was the last
//   pressed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "sim/host/physical_keys.h"

namespace sim {

// One key message as the handler gets it.
struct KeyMessage {
    std::uint32_t code;
    std::uint8_t scanCode;
    bool extended;
    bool withAlt;  // an Alt key is down
    bool wasDown;  // a repeat or a release
    bool released;
    bool repeat;
};

class Keyboard {
public:
    // send delivers each message as it happens; now is the tick it happens at.
    Keyboard(std::function<void(const KeyMessage&)> send, std::function<std::uint32_t()> now);

    void press(const PhysicalKey& key);
    void release(const PhysicalKey& key);
    // One repeat of a held key's message, whichever key repeats on its own.
    void repeat(const PhysicalKey& key);
    bool isPressed(const PhysicalKey& key) const;

    void setNumLock(bool on) { numLock_ = on; }
    // Whether the game's window has the keyboard focus (it has at the start).
    void setFocus(bool focused) { focused_ = focused; }
    bool focused() const { return focused_; }
    bool numLock() const { return numLock_; }

    // Windows' defaults: repeats from 500 ms after the press, every 33 ms.
    void setAutoRepeat(bool on, std::uint32_t delayMs, std::uint32_t rateMs);
    void setAutoRepeat(bool on) { repeatOn_ = on; }
    void sendDueRepeats();

    // GetAsyncKeyState's most significant bit for code.
    bool isDown(std::uint32_t code) const { return code < down_.size() && down_[code]; }

private:
    void send(std::size_t key, std::uint8_t code, bool released, bool repeat);
    void sendShifts(bool released);

    std::function<void(const KeyMessage&)> send_;
    std::function<std::uint32_t()> now_;
    bool numLock_ = true;
    bool focused_ = true;
    bool repeatOn_ = true;
    std::uint32_t repeatDelay_ = 500;
    std::uint32_t repeatRate_ = 33;

    static constexpr std::size_t noKey = ~std::size_t{0};
    std::size_t repeating_ = noKey;  // the key pressed last, while it is held
    std::uint32_t nextRepeat_ = 0;

    std::array<bool, 256> pressed_{};       // by physical key
    std::array<std::uint8_t, 256> sent_{};  // the code a held key's press sent
    // Keypad keys held whose press Windows wrapped in a Shift release.
    std::array<bool, 256> wrapped_{};
    std::uint32_t wrappedCount_ = 0;
    std::array<bool, 256> down_{};  // by virtual-key code
};

}  // namespace sim
