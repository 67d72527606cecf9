#include "controls/menu_controls.h"

#include "natives/control_bindings.h"
#include "runtime/keyboard.h"
#include "natives/natives.h"
#include "settings/menu_inputs.h"
#include "settings/settings.h"
#include "state/plugin_state.h"

namespace {

constexpr std::uint16_t pauseControls[] = {199, 200};

// The game's bindings name the left modifier keys by their generic codes, as
// the runtime reports them; a setting may name a side.
std::uint32_t genericKey(std::int32_t setting) { return genericCodeOf(static_cast<std::uint32_t>(setting)); }

bool isPauseControl(std::uint16_t control) {
    for (const std::uint16_t pause : pauseControls) {
        if (control == pause) return true;
    }
    return false;
}

bool boundToAnyKey(const ControlBinding& binding, const std::uint32_t* keys, std::size_t keyCount) {
    for (const std::uint8_t bound : binding.keys) {
        if (bound == 0) break;
        for (std::size_t i = 0; i < keyCount; ++i) {
            if (keys[i] == bound) return true;
        }
    }
    return false;
}

bool boundToAnyButton(const ControlBinding& binding, const std::uint8_t* buttons, std::size_t buttonCount) {
    if (binding.padButton == 0) return false;
    for (std::size_t i = 0; i < buttonCount; ++i) {
        if (buttons[i] == binding.padButton) return true;
    }
    return false;
}

void disableAll(const std::uint16_t* controls, std::uint16_t count) {
    for (std::uint16_t i = 0; i < count; ++i) disableControlAction(playerControlGroup, controls[i], true);
}

}  // namespace

void deriveMenuControls(const Settings& settings) {
    // The open key and the chord's two buttons, then every input of the menu.
    std::uint32_t keys[1 + menuInputCount] = {genericKey(settings.keyOpenMenu)};
    std::uint8_t buttons[2 + menuInputCount] = {padButtonOfControl(settings.padOpenMenuHold),
                                                padButtonOfControl(settings.padOpenMenuPress)};
    std::size_t keyCount = 1;
    std::size_t buttonCount = 2;
    for (const MenuInput& input : menuInputs) {
        keys[keyCount++] = genericKey(menuInputKey(input, settings));
        if (input.padButton != nullptr)
            buttons[buttonCount++] = padButtonOfControl(settings.*input.padButton);
    }
    const std::uint8_t chordButton = padButtonOfControl(settings.padOpenMenuPress);

    PluginState& state = pluginState;
    state.menuControlCount = 0;
    state.chordControlCount = 0;
    for (std::size_t i = 0; i < controlBindingCount; ++i) {
        const ControlBinding& binding = controlBindings[i];
        if (isPauseControl(binding.control)) continue;
        if (boundToAnyKey(binding, keys, keyCount) || boundToAnyButton(binding, buttons, buttonCount)) {
            state.menuControls[state.menuControlCount++] = binding.control;
        }
        if (boundToAnyButton(binding, &chordButton, 1))
            state.chordControls[state.chordControlCount++] = binding.control;
    }
    state.menuControlsReady = true;
}

void blockMenuControls() {
    if (!pluginState.menuControlsReady) deriveMenuControls(pluginState.settings);
    disableAll(pluginState.menuControls, pluginState.menuControlCount);
}

void blockChordControls() {
    if (!pluginState.menuControlsReady) deriveMenuControls(pluginState.settings);
    disableAll(pluginState.chordControls, pluginState.chordControlCount);
}
