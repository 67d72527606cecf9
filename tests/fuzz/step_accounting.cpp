#include "tests/fuzz/step_accounting.h"

#include "menu/menu_entries.h"
#include "runtime/keyboard.h"
#include "sim/game/game.h"
#include "state/plugin_state.h"

namespace scenario_play {

namespace {

std::uint32_t keyOf(std::int32_t Settings::*setting) {
    return static_cast<std::uint32_t>(pluginState.settings.*setting);
}

std::int32_t controlOf(std::int32_t Settings::*setting) { return pluginState.settings.*setting; }

}  // namespace

bool StepAccounting::afterFrame(std::string& why) {
    const bool open = pluginState.menuOpen;
    if (open && !open_) {
        // Presses made before the menu opened count for nothing.
        for (Direction& d : directions_) {
            d.counted = keyPressCount(keyOf(d.keySetting));
            d.unused = 0;
        }
        index_ = pluginState.menuIndex;
    } else if (open) {
        for (Direction& d : directions_) {
            const std::uint32_t count = keyPressCount(keyOf(d.keySetting));
            d.unused += count - d.counted;
            d.counted = count;
            if (game_.controlJustPressedInLastFrame(controlOf(d.padSetting))) ++d.unused;
        }
        const std::int32_t index = pluginState.menuIndex;
        if (index != index_ && !takeStep(index, why)) return false;
        index_ = index;
    }
    open_ = open;
    return true;
}

bool StepAccounting::takeStep(std::int32_t index, std::string& why) {
    for (Direction& d : directions_) {
        if ((index_ + d.step + menuEntryCount) % menuEntryCount != index) continue;
        const bool held =
            isKeyHeld(keyOf(d.keySetting)) || game_.controlPressedInLastFrame(controlOf(d.padSetting));
        if (d.unused > 0) {
            --d.unused;
        } else if (!held) {
            why = std::string("the menu stepped ") + d.name + " with no press of it left and nothing held";
            return false;
        }
        return true;
    }
    why = "the menu's selection jumped from " + std::to_string(index_) + " to " + std::to_string(index);
    return false;
}

}  // namespace scenario_play
