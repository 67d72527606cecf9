// The real Valtrane.asi on the simulated runtime under Windows: the loader
// binds its import table to the ScriptHookV.dll test double, DllMain registers
// the script and the keyboard handler, the script runs frame by frame on a
// fibre, key events reach the handler, the plugin reads the virtual clock, and
// FreeLibrary unregisters both.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu/main_menu.h"
#include "natives/hashes.h"
#include "sim/host/sim_runtime.h"
#include "sim/host/windows_host.h"
#include "tests/windows/check.h"

namespace {

constexpr std::uint32_t keyF3 = 114;
constexpr std::uint32_t keyNumpad5 = 101;

std::string slotText(std::uint64_t slot) {
    return slot == 0 ? std::string() : std::string(reinterpret_cast<const char*>(slot));
}

// The calls made since index first.
std::vector<sim::NativeCall> callsSince(sim::Runtime& runtime, std::size_t first) {
    const auto& calls = runtime.calls();
    return std::vector<sim::NativeCall>(calls.begin() + static_cast<std::ptrdiff_t>(first), calls.end());
}

std::size_t count(const std::vector<sim::NativeCall>& calls, NativeHash hash) {
    std::size_t n = 0;
    for (const auto& call : calls) n += call.hash == hash ? 1 : 0;
    return n;
}

// The texts posted to the notification feed (each is a text component
// followed by the post).
std::vector<std::string> notifications(const std::vector<sim::NativeCall>& calls) {
    std::vector<std::string> texts;
    std::string component;
    for (const auto& call : calls) {
        if (call.hash == nativeHashes::addTextComponentString) component = slotText(call.slots[0]);
        if (call.hash == nativeHashes::drawNotification) texts.push_back(component);
    }
    return texts;
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    for (const auto& t : texts) {
        if (t == text) return true;
    }
    return false;
}

// A game that answers zeros, but a 1920x1080 screen, written through the two
// addresses the plugin pushes (its own stack, seen from the host), and a game
// ready for the menu: the screen faded in and the player playing (no loading
// screen, pause menu, warning, cutscene or switch: the zeros).
void answer(sim::NativeCall& call) {
    if (call.hash == nativeHashes::screenResolution && call.slotCount == 2) {
        *reinterpret_cast<std::int32_t*>(call.slots[0]) = 1920;
        *reinterpret_cast<std::int32_t*>(call.slots[1]) = 1080;
    }
    // The result area is the runtime's one buffer: every answer writes it.
    call.result[0] = call.hash == nativeHashes::isScreenFadedIn || call.hash == nativeHashes::isPlayerPlaying;
}

void run() {
    sim::Runtime runtime;
    runtime.setResponder(answer);
    CHECK(GetModuleHandleW(L"Valtrane.asi") == nullptr);

    // Loading: DllMain registers through the import table, and the plugin's
    // GetTickCount is the virtual clock from then on.
    runtime.loadPlugin();
    const HMODULE plugin = GetModuleHandleW(L"Valtrane.asi");
    CHECK(plugin != nullptr);
    CHECK(sim::loadedPlugin() == plugin);
    CHECK(runtime.registeredModule() == plugin);
    CHECK(runtime.script() != nullptr);
    CHECK(runtime.keyboardHandler() != nullptr);
    if (!CHECK(runtime.events().size() == 2)) return;
    CHECK(sim::fieldOf(runtime.events()[0], "what") == "script registered");
    CHECK(sim::fieldOf(runtime.events()[1], "what") == "keyboard handler registered");
    void** tickSlot = sim::findImportSlot(plugin, "GetTickCount");
    CHECK(tickSlot != nullptr && *tickSlot == reinterpret_cast<void*>(sim::virtualTickFunction()));
    // Whether a key is down is the simulated keyboard's answer.
    void** keySlot = sim::findImportSlot(plugin, "GetAsyncKeyState");
    CHECK(keySlot != nullptr && *keySlot == reinterpret_cast<void*>(sim::virtualKeyStateFunction()));
    CHECK(runtime.faults().empty());
    if (runtime.script() == nullptr || tickSlot == nullptr) return;

    // The script runs on its fibre, one pass per frame.
    runtime.runFrames(3);
    CHECK(runtime.scriptStarted());
    CHECK(runtime.waitCount() == 3);
    CHECK(!runtime.calls().empty());
    CHECK(runtime.faults().empty());

    // A release of the open-menu key 500 ms ago by the virtual clock is too
    // old to open the menu: the plugin stored and compared virtual ticks (the
    // real clock would see a release of a moment ago).
    runtime.sendKeyEvent(keyF3, true);
    runtime.advance(500);
    std::size_t mark = runtime.calls().size();
    runtime.runFrame();
    CHECK(count(callsSince(runtime, mark), nativeHashes::playSoundFrontend) == 0);
    CHECK(count(callsSince(runtime, mark), nativeHashes::drawRect) == 0);

    // A fresh release opens the menu in the next frame: the sound, the two
    // welcome notifications, and the rows drawn.
    runtime.sendKeyEvent(keyF3, true);
    mark = runtime.calls().size();
    runtime.runFrame();
    auto opened = callsSince(runtime, mark);
    CHECK(count(opened, nativeHashes::playSoundFrontend) == 1);
    for (const auto& call : opened) {
        if (call.hash == nativeHashes::playSoundFrontend) {
            CHECK(slotText(call.slots[1]) == "NAV_UP_DOWN");
            CHECK(slotText(call.slots[2]) == "HUD_FRONTEND_DEFAULT_SOUNDSET");
        }
    }
    const auto welcome = notifications(opened);
    CHECK(contains(welcome, welcomeNotifications[0]));
    CHECK(count(opened, nativeHashes::drawRect) > 0);

    // Holding numeric keypad 5 selects the first entry, Drift Mode, at the end
    // of the first draw period (150 ms): drift mode is switched on and the
    // menu closes.
    runtime.sendKeyEvent(keyNumpad5, false);
    mark = runtime.calls().size();
    bool switched = false;
    for (int frame = 0; frame < 30 && !switched; ++frame) {
        runtime.runFrame();
        switched = contains(notifications(callsSince(runtime, mark)), "Drift Mode ~g~Enabled");
    }
    CHECK(switched);
    runtime.sendKeyEvent(keyNumpad5, true);
    mark = runtime.calls().size();
    runtime.runFrames(3);
    CHECK(count(callsSince(runtime, mark), nativeHashes::drawRect) == 0);  // closed
    CHECK(runtime.faults().empty());

    // Unloading: DllMain unregisters the script, then the handler.
    const std::uint64_t waitsBefore = runtime.waitCount();
    runtime.unloadPlugin();
    CHECK(GetModuleHandleW(L"Valtrane.asi") == nullptr);
    CHECK(sim::loadedPlugin() == nullptr);
    CHECK(runtime.script() == nullptr);
    CHECK(runtime.keyboardHandler() == nullptr);
    if (CHECK(runtime.events().size() == 4)) {
        CHECK(sim::fieldOf(runtime.events()[2], "what") == "script unregistered");
        CHECK(sim::fieldOf(runtime.events()[3], "what") == "keyboard handler unregistered");
    }
    // Nothing of the plugin runs any more.
    runtime.sendKeyEvent(keyF3, true);
    runtime.runFrames(2);
    CHECK(runtime.waitCount() == waitsBefore);
    CHECK(runtime.faults().empty());
    for (const auto& fault : runtime.faults()) std::printf("fault: %s\n", fault.c_str());
}

}  // namespace

int main() {
    run();
    return windows_test::finish();
}
