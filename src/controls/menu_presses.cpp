#include "controls/menu_presses.h"

#include <iterator>

#include "natives/natives.h"
#include "runtime/keyboard.h"
#include "settings/settings.h"
#include "state/plugin_state.h"

namespace {

constexpr std::int32_t frontEnd = 2;

// Each key the menu listens to, with the input it is. Back has two: its
// setting and Backspace.
struct MenuKey {
    MenuInput input;
    std::int32_t Settings::*setting;  // nullptr: Backspace
};

constexpr MenuKey menuKeys[] = {
    {MenuInput::select, &Settings::keyM_SELECT},
    {MenuInput::back, &Settings::keyM_BACK},
    {MenuInput::back, nullptr},
    {MenuInput::up, &Settings::keyM_UP},
    {MenuInput::down, &Settings::keyM_DOWN},
};
static_assert(std::size(menuKeys) == menuPressKeyCount, "a count taken for each key of the menu");

constexpr std::int32_t Settings::*menuButtons[] = {
    &Settings::padM_SELECT,  // in MenuInput's order: bit i is button i's
    &Settings::padM_BACK,
    &Settings::padM_UP,
    &Settings::padM_DOWN,
};
static_assert(std::size(menuButtons) == menuPressButtonCount, "a count for each button of the menu");

std::uint32_t keyOf(const MenuKey& key) {
    return key.setting == nullptr ? backspaceKey
                                  : static_cast<std::uint32_t>(pluginState.settings.*key.setting);
}

std::uint32_t openMenuKey() { return static_cast<std::uint32_t>(pluginState.settings.keyOpenMenu); }

}  // namespace

void startMenuPresses() {
    for (std::size_t i = 0; i < std::size(menuKeys); ++i)
        pluginState.menuKeyPressesTaken[i] = keyPressCount(keyOf(menuKeys[i]));
    for (std::uint8_t& presses : pluginState.menuPadPresses) presses = 0;
    pluginState.openMenuKeyPressesTaken = keyPressCount(openMenuKey());
}

void notePadMenuPresses() {
    for (std::size_t i = 0; i < std::size(menuButtons); ++i) {
        const std::int32_t button = pluginState.settings.*menuButtons[i];
        if (!isGameControl(button) || !isDisabledControlJustPressed(frontEnd, button)) continue;
        std::uint8_t& presses = pluginState.menuPadPresses[i];
        if (presses != UINT8_MAX) ++presses;
    }
}

std::uint32_t pendingMenuPresses() {
    std::uint32_t pending = 0;
    for (std::size_t i = 0; i < std::size(menuButtons); ++i) {
        if (pluginState.menuPadPresses[i] != 0) pending |= 1u << i;
    }
    for (std::size_t i = 0; i < std::size(menuKeys); ++i) {
        if (keyPressCount(keyOf(menuKeys[i])) != pluginState.menuKeyPressesTaken[i])
            pending |= menuPressBit(menuKeys[i].input);
    }
    return pending;
}

void takeMenuPress(MenuInput input) {
    std::uint8_t& padPresses = pluginState.menuPadPresses[static_cast<std::size_t>(input)];
    if (padPresses != 0) {
        --padPresses;
        return;
    }
    for (std::size_t i = 0; i < std::size(menuKeys); ++i) {
        if (menuKeys[i].input != input) continue;
        std::uint32_t& taken = pluginState.menuKeyPressesTaken[i];
        if (keyPressCount(keyOf(menuKeys[i])) == taken) continue;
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
