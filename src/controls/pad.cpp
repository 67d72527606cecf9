#include "controls/pad.h"

#include "controls/menu_controls.h"
#include "natives/control_bindings.h"
#include "natives/natives.h"
#include "runtime/keyboard.h"
#include "state/plugin_state.h"

void notePadInUse() { pluginState.padInUse = !isUsingKeyboardAndMouse(frontEndControlGroup); }

bool isPadButtonHeld(std::int32_t control) {
    return pluginState.padInUse && isGameControl(control) &&
           isDisabledControlPressed(frontEndControlGroup, control);
}

void trackPadChord() {
    const Settings& settings = pluginState.settings;
    if (!isGameControl(settings.padOpenMenuPress) || !isPadButtonHeld(settings.padOpenMenuHold)) return;
    blockChordControls();
    if (isDisabledControlJustReleased(frontEndControlGroup, settings.padOpenMenuPress)) {
        pluginState.padChordReleased = true;
        pluginState.padChordReleaseTick = scriptTickCount();
    }
}

bool takePadChordRelease() {
    if (!pluginState.padChordReleased) return false;
    pluginState.padChordReleased = false;
    // The open menu notes a release in every frame but looks only when its
    // period is over, up to 200 ms later: a release noted while it is open
    // is kept until that look.
    if (pluginState.menuOpen) return true;
    return static_cast<std::uint32_t>(scriptTickCount() - pluginState.padChordReleaseTick) <
           keyReleasedWindowMs;
}
