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
        postNotification("Drift Mode ~g~Enabled");
        postNotification(pluginState.settings.keyDrift == shiftKey ? "Use ~y~[SHIFT] ~s~to Drift"
                                                                   : "Use ~y~[CUSTOM KEY] ~s~to Drift");
    } else {
        pluginState.driftModeEnabled = 0;
        postNotification("Drift Mode ~r~Disabled");
    }
}

void switchCarGodMode() {
    if (pluginState.carGodModeEnabled == 0) {
        pluginState.carGodModeEnabled = 1;
        postNotification("Car God Mode ~g~Enabled");
    } else {
        pluginState.carGodModeEnabled = 0;
        // The frame pass stops sending any set once both modes are off, so the
        // vehicle gets its damage back here, before the player is told.
        restoreVehicleDamage();
        postNotification("Car God Mode ~r~Disabled");
    }
}

void spawnFuto() { spawnVehicle(futoSpawn); }

void spawnKuruma() { spawnVehicle(kurumaSpawn); }
