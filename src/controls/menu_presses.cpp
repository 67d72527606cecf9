#include "controls/menu_presses.h"

#include "natives/control_bindings.h"
#include "natives/natives.h"
#include "runtime/keyboard.h"
#include "state/plugin_state.h"

namespace {

std::uint32_t keyOf(const MenuInput& input) {
    return static_cast<std::uint32_t>(menuInputKey(input, pluginState.settings));
}

std::uint32_t openMenuKey() { return static_cast<std::uint32_t>(pluginState.settings.keyOpenMenu); }

}  // namespace

void startMenuPresses() {
    for (std::size_t i = 0; i < menuInputCount; ++i)
        pluginState.menuKeyPressesTaken[i] = keyPressCount(keyOf(menuInputs[i]));
    for (std::uint8_t& presses : pluginState.menuPadPresses) presses = 0;
    pluginState.openMenuKeyPressesTaken = keyPressCount(openMenuKey());
}

void notePadMenuPresses() {
    for (const MenuInput& input : menuInputs) {
        if (input.padButton == nullptr) continue;
        const std::int32_t button = pluginState.settings.*input.padButton;
        if (!isGameControl(button) || !isDisabledControlJustPressed(frontEndControlGroup, button)) continue;
        std::uint8_t& presses = pluginState.menuPadPresses[static_cast<std::size_t>(input.action)];
        if (presses != UINT8_MAX) ++presses;
    }
}

std::uint32_t pendingMenuPresses() {
    std::uint32_t pending = 0;
    for (std::size_t i = 0; i < menuActionCount; ++i) {
        if (pluginState.menuPadPresses[i] != 0) pending |= 1u << i;
    }
    for (std::size_t i = 0; i < menuInputCount; ++i) {
        if (keyPressCount(keyOf(menuInputs[i])) != pluginState.menuKeyPressesTaken[i])
            pending |= menuPressBit(menuInputs[i].action);
    }
    return pending;
}

void takeMenuPress(MenuAction action) {
    std::uint8_t& padPresses = pluginState.menuPadPresses[static_cast<std::size_t>(action)];
    if (padPresses != 0) {
        --padPresses;
        return;
    }
    for (std::size_t i = 0; i < menuInputCount; ++i) {
        if (menuInputs[i].action != action) continue;
        std::uint32_t& taken = pluginState.menuKeyPressesTaken[i];
        if (keyPressCount(keyOf(menuInputs[i])) == taken) continue;
        ++taken;
        return;
    }
}

bool takeOpenMenuKeyRelease() {
    const std::uint32_t key = openMenuKey();
    const std::uint32_t presses = keyPressCount(key);
    const bool pressedSinceLastLook = presses != pluginState.openMenuKeyPressesTaken && !isKeyHeld(key);
    if (!pressedSinceLastLook && !isKeyJustReleased(key)) return false;
    pluginState.openMenuKeyPressesTaken = presses;
    // The main loop must not open the menu again on the same release.
    clearKeyState(key);
    return true;
}
