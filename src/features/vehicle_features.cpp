#include "features/vehicle_features.h"

#include "controls/feed_gate.h"
#include "controls/pad.h"
#include "features/settings_report.h"
#include "runtime/keyboard.h"
#include "state/plugin_state.h"
#include "natives/natives.h"
#include "settings/settings.h"

namespace {

// The reduce call goes out once per hold; the restore call in every frame in
// which neither the drift key nor the pad's drift button counts as held.
void applyDriftGrip(VehicleHandle vehicle) {
    // The pad is asked only when the key is not held, and only while in use.
    const bool keyHeld = isKeyHeld(static_cast<std::uint32_t>(pluginState.settings.keyDrift)) ||
                         isPadButtonHeld(pluginState.settings.padDrift);
    if (keyHeld && !pluginState.gripReduced) {
        setVehicleReduceGrip(vehicle, true);
        pluginState.gripReduced = true;
    } else if (!keyHeld) {
        setVehicleReduceGrip(vehicle, false);
        pluginState.gripReduced = false;
    }
}

// Sent every frame, so the chosen set overrides whatever the vehicle had.
void sendDamageSet(VehicleHandle vehicle, bool god) {
    setEntityInvincible(vehicle, god);
    setEntityProofs(vehicle, god, god, god, god, god, god, god, god);
    setVehicleTyresCanBurst(vehicle, !god);
    setVehicleWheelsCanBreak(vehicle, !god);
    setVehicleCanBeVisiblyDamaged(vehicle, !god);
}

}  // namespace

void updateVehicleFeatures() {
    const PedHandle ped = playerPedId();
    const VehicleHandle vehicle = vehiclePedIsUsing(ped);
    if (!isPedInAnyVehicle(ped, true)) return;
    if (pluginState.driftModeEnabled) applyDriftGrip(vehicle);
    // Car god mode protects the vehicle whether or not drift mode is on; with
    // drift mode on and god mode off the normal set still goes out, so it
    // overrides whatever other scripts set on the vehicle.
    if (pluginState.driftModeEnabled || pluginState.carGodModeEnabled) {
        sendDamageSet(vehicle, pluginState.carGodModeEnabled != 0);
    }
}

void restoreVehicleDamage() {
    const PedHandle ped = playerPedId();
    const VehicleHandle vehicle = vehiclePedIsUsing(ped);
    if (!isPedInAnyVehicle(ped, true)) return;
    sendDamageSet(vehicle, false);
}
