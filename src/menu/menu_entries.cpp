#include "menu/menu_entries.h"

#include "controls/feed_gate.h"
#include "features/vehicle_features.h"
#include "state/plugin_state.h"

namespace {
constexpr std::int32_t shiftKey = 16;
}  // namespace

void switchDriftMode() {
    if (pluginState.driftModeEnabled == 0) {
        pluginState.driftModeEnabled = 1;
        postNotification(driftEnabledText);
        postNotification(pluginState.settings.keyDrift == shiftKey ? driftShiftHintText
                                                                   : driftCustomKeyHintText);
    } else {
        pluginState.driftModeEnabled = 0;
        postNotification(driftDisabledText);
    }
}

void switchCarGodMode() {
    if (pluginState.carGodModeEnabled == 0) {
        pluginState.carGodModeEnabled = 1;
        postNotification(godModeEnabledText);
    } else {
        pluginState.carGodModeEnabled = 0;
        // The frame pass stops sending any set once both modes are off, so the
        // vehicle gets its damage back here, before the player is told.
        restoreVehicleDamage();
        postNotification(godModeDisabledText);
    }
}

void spawnFuto() { spawnVehicle(futoSpawn); }

void spawnKuruma() { spawnVehicle(kurumaSpawn); }
