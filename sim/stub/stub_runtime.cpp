// The eight runtime functions and GetTickCount, bound to the least a runtime
// must do. Linked in place of the simulated runtime.
#include "sim/stub/stub_runtime.h"

#include <cstdlib>
#include <cstring>

#include "runtime/runtime.h"
#include "natives/hashes.h"

namespace stub_runtime {

Answers answers;

namespace {

std::uint32_t tickNow = 1000000;
KeyboardHandler registeredHandler = nullptr;

Call current;
alignas(16) UINT64 resultArea[4];

Call* recordBuffer = nullptr;
std::size_t recordCapacity = 0;
std::size_t recordCount = 0;

void writeVariable(std::uint64_t slot, std::int32_t value) {
    if (slot != 0)
        std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot)), &value, sizeof value);
}

// Only the answers the plugin's steady frames act on; every other result area
// keeps whatever it held, as the plugin does not read it.
void answer() {
    switch (current.hash) {
        case nativeHashes::playerPedId:
            resultArea[0] = static_cast<std::uint32_t>(answers.playerPed);
            break;
        case nativeHashes::vehiclePedIsUsing:
            resultArea[0] = static_cast<std::uint32_t>(answers.vehicle);
            break;
        case nativeHashes::isPedInAnyVehicle:
            resultArea[0] = static_cast<std::uint32_t>(answers.inVehicle);
            break;
        case nativeHashes::isUsingKeyboardAndMouse:
            resultArea[0] = static_cast<std::uint32_t>(answers.usingKeyboard);
            break;
        case nativeHashes::requestScaleformMovie:
            resultArea[0] = static_cast<std::uint32_t>(answers.scaleformMovie);
            break;
        case nativeHashes::hasScaleformMovieLoaded:
            resultArea[0] = static_cast<std::uint32_t>(answers.movieLoaded);
            break;
        case nativeHashes::beginScaleformMovieMethod:
            resultArea[0] = static_cast<std::uint32_t>(answers.methodBegun);
            break;
        case nativeHashes::haveControlsChanged:
            resultArea[0] = static_cast<std::uint32_t>(answers.controlsChanged);
            break;
        case nativeHashes::controlInstructionalButtonsString:
            resultArea[0] = reinterpret_cast<std::uintptr_t>(answers.glyph);
            break;
        case nativeHashes::screenResolution:
            writeVariable(current.slots[0], answers.screenWidth);
            writeVariable(current.slots[1], answers.screenHeight);
            break;
        case nativeHashes::endLineCount:
            resultArea[0] = static_cast<std::uint32_t>(answers.lineCount);
            break;
        // The game ready for the menu: no screen of its own up, the player
        // playing (PLAYER_ID 0, as in a game of one player).
        case nativeHashes::isLoadingScreenActive:
        case nativeHashes::isPauseMenuActive:
        case nativeHashes::isWarningMessageActive:
        case nativeHashes::isCutsceneActive:
        case nativeHashes::isPlayerSwitchInProgress:
            resultArea[0] = answers.gameReady ? 0u : 1u;
            break;
        case nativeHashes::isScreenFadedIn:
        case nativeHashes::isPlayerPlaying:
            resultArea[0] = answers.gameReady ? 1u : 0u;
            break;
        case nativeHashes::playerId:
            resultArea[0] = 0;
            break;
        case nativeHashes::textScaleHeight: {
            std::uint32_t bits;
            std::memcpy(&bits, &answers.lineHeight, sizeof bits);
            resultArea[0] = bits;
            break;
        }
        default:
            break;
    }
}

}  // namespace

void setTick(std::uint32_t tick) { tickNow = tick; }
std::uint32_t tick() { return tickNow; }

void startRecording(Call* buffer, std::size_t capacity) {
    recordBuffer = buffer;
    recordCapacity = capacity;
    recordCount = 0;
}

std::size_t stopRecording() {
    recordBuffer = nullptr;
    recordCapacity = 0;
    return recordCount;
}

KeyboardHandler registeredKeyboardHandler() { return registeredHandler; }

}  // namespace stub_runtime

namespace mr = stub_runtime;

// The bench runs the frames itself: the script function is not kept.
void scriptRegister(HINSTANCE, ScriptFunction) {}
void scriptUnregister(ScriptFunction) {}
void keyboardHandlerRegister(KeyboardHandler handler) { mr::registeredHandler = handler; }
void keyboardHandlerUnregister(KeyboardHandler) { mr::registeredHandler = nullptr; }
void scriptWait(DWORD) {}

void nativeInit(UINT64 hash) {
    mr::current.hash = hash;
    mr::current.slotCount = 0;
}

void nativePush64(UINT64 value) {
    if (mr::current.slotCount < mr::maxSlots) mr::current.slots[mr::current.slotCount++] = value;
}

PUINT64 nativeCall() {
    mr::answer();
    if (mr::recordBuffer != nullptr) {
        if (mr::recordCount < mr::recordCapacity) mr::recordBuffer[mr::recordCount] = mr::current;
        ++mr::recordCount;
    }
    return mr::resultArea;
}

DWORD GetTickCount() { return mr::tickNow; }
// The C runtime's rand(), as Windows has it.
int runtimeRandom() { return std::rand(); }
// One script, never restarted: always the same fibre.
void* GetCurrentFiber() { return &mr::current; }
// No keyboard: no key is down.
short GetAsyncKeyState(int) { return 0; }
