// The least a Script Hook V runtime must do, linked in place of the simulated
// one where a simulator would get in the way: the bench measures the plugin
// and not a simulator, the allocation test counts the plugin's allocations
// only, and the fuzzers run the settings reader alone. It keeps the registered
// callbacks, records the slots of the call in progress, answers the few
// natives whose results steer the plugin from a tiny table, and hands back a
// result area. scriptWait returns at once; the clock stands still unless the
// caller moves it.
//
// Optionally every finished call is also copied into a caller's buffer, so
// that two streams of calls can be compared.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stub_runtime {

constexpr std::size_t maxSlots = 16;

struct Call {
    std::uint64_t hash = 0;
    std::uint32_t slotCount = 0;
    std::uint64_t slots[maxSlots] = {};
};

// What the natives that steer the plugin answer.
struct Answers {
    std::int32_t playerPed = 0x100;
    std::int32_t vehicle = 0x200;  // vehiclePedIsUsing
    std::int32_t inVehicle = 0;    // isPedInAnyVehicle
    std::int32_t screenWidth = 1920;
    std::int32_t screenHeight = 1080;
    std::int32_t lineCount = 1;        // endLineCount
    float lineHeight = 0.0349f;        // textScaleHeight
    std::int32_t usingKeyboard = 1;    // isUsingKeyboardAndMouse: the keyboard, as most players
    bool gameReady = true;             // the game's screens and the player's state
    std::int32_t scaleformMovie = 1;   // requestScaleformMovie's handle
    std::int32_t movieLoaded = 1;      // hasScaleformMovieLoaded
    std::int32_t methodBegun = 1;      // beginScaleformMovieMethod
    std::int32_t controlsChanged = 0;  // haveControlsChanged
    const char* glyph = "b_1";         // controlInstructionalButtonsString, for any control
};

extern Answers answers;

void setTick(std::uint32_t tick);
std::uint32_t tick();

// Copies each call finished from now on into buffer; calls past capacity are
// counted but not kept. stopRecording returns the count.
void startRecording(Call* buffer, std::size_t capacity);
std::size_t stopRecording();

// The keyboard handler the plugin registered (null until it did).
using KeyboardHandler = void (*)(std::uint32_t, std::uint16_t, std::uint8_t, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t);
KeyboardHandler registeredKeyboardHandler();

}  // namespace stub_runtime
