#include "controls/pad.h"

#include "controls/menu_controls.h"
#include "natives/natives.h"
#include "runtime/keyboard.h"
#include "state/plugin_state.h"

namespace {
constexpr std::int32_t frontEnd = 2;
}  // namespace

void notePadInUse() { pluginState.padInUse = !isUsingKeyboardAndMouse(frontEnd); }

bool isPadButtonHeld(std::int32_t control) {
    return pluginState.padInUse && isGameControl(control) && isDisabledControlPressed(frontEnd, control);
}

void trackPadChord() {
    const Settings& settings = pluginState.settings;
    if (!isGameControl(settings.padOpenMenuPress) || !isPadButtonHeld(settings.padOpenMenuHold)) return;
    blockChordControls();
    if (isDisabledControlJustReleased(frontEnd, settings.padOpenMenuPress)) {
        pluginState.padChordReleased = true;
        pluginState.padChordReleaseTick = scriptTickCount();
    }
}

bool takePadChordRelease() {
    if (!pluginState.padChordReleased) return false;
    pluginState.padChordReleased = false;
    return static_cast<std::uint32_t>(scriptTickCount() - pluginState.padChordReleaseTick) <
           keyReleasedWindowMs;
}
