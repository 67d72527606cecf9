#include "features/vehicle_actions.h"

#include <cstdlib>

#include "controls/feed_gate.h"
#include "controls/frame_wait.h"
#include "natives/natives.h"
#include "state/plugin_state.h"

namespace {
constexpr std::int32_t driverSeat = -1;
constexpr float docksX = 832.0f;
constexpr float docksY = -3108.0f;
constexpr float docksZ = 7.0f;
constexpr float fullHealth = 1000.0f;
}  // namespace

void repairVehicle() {
    const PedHandle ped = playerPedId();
    const VehicleHandle vehicle = vehiclePedIsUsing(ped);
    if (!isPedInAnyVehicle(ped, true)) return;
    setVehicleFixed(vehicle);
    // The fix leaves a broken engine broken and may leave dents: mend those
    // too, then claim the repair only for a vehicle that can be driven (a sunk
    // one never can again).
    setVehicleDeformationFixed(vehicle);
    setVehicleEngineHealth(vehicle, fullHealth);
    setVehiclePetrolTankHealth(vehicle, fullHealth);
    if (!isVehicleDriveable(vehicle, false)) return;
    postNotification(repairedText);
}

void spawnVehicle(const VehicleSpawn& spawn) {
    const PedHandle ped = playerPedId();
    const ModelHash model = hashKey(spawn.modelName);
    if (!isModelInImage(model)) return;
    if (!isModelAVehicle(model)) return;
    // Every frame of the wait is one in which the game is ready: a frame that
    // is not ends the spawn at once. So the wait's clock runs only while it
    // counts.
    const std::uint32_t start = scriptTickCount();
    for (;;) {
        requestModel(model);
        if (hasModelLoaded(model)) break;
        if (static_cast<std::uint32_t>(scriptTickCount() - start) >= modelWaitLimitMs) {
            releaseModel(model);
            postNotification(spawn.notLoadedText);
            return;
        }
        // The game stopped being ready while the model loaded (the player was
        // wasted, the pause menu came up...): the spawn is given up, and the
        // menu has closed. After a loaded save the request was the ended
        // script thread's: nothing is given back.
        if (!waitNextFrame()) {
            if (!pluginState.lifeReplaced) releaseModel(model);
            return;
        }
    }

    const PaddedVec3 position = offsetFromEntityInWorld(ped, 0.0f, 5.0f, 0.0f);
    VehicleHandle vehicle = createVehicle(model, position.x, position.y, position.z, 0.0f, true, true);
    // The game answers 0 when it could not create the vehicle (its pool is
    // full, for one): give the model back and report nothing.
    if (vehicle == 0) {
        releaseModel(model);
        return;
    }
    setVehicleOnGroundProperly(vehicle);
    setEntityHeading(vehicle, entityHeading(ped));
    setPedIntoVehicle(ped, vehicle, driverSeat);

    const SpawnColour colour = spawn.colour;
    if (colour.random) {
        // Three draws in this order: blue first, then green, then red.
        const std::int32_t blue = scriptRandom() % 255;
        const std::int32_t green = scriptRandom() % 255;
        const std::int32_t red = scriptRandom() % 255;
        setVehicleCustomPrimaryColour(vehicle, red, green, blue);
    } else {
        setVehicleCustomPrimaryColour(vehicle, colour.red, colour.green, colour.blue);
    }
    setVehiclePlateText(vehicle, "Valtrane");
    // The vehicle stands and the player sits in it: the spawn ends as made
    // even when the game stops being ready in this wait (the menu then closes,
    // and the feed gate holds the message until the game can show it), but
    // not in a session that replaced this life's.
    if (!waitNextFrame() && pluginState.lifeReplaced) return;
    releaseModel(model);
    releaseVehicle(&vehicle);
    postNotification(spawn.spawnedText);
}

void teleportToDocks() {
    const PedHandle ped = playerPedId();
    const VehicleHandle vehicle = vehiclePedIsUsing(ped);
    const EntityHandle target = isPedInAnyVehicle(ped, false) ? vehicle : ped;
    setEntityCoordsNoOffset(target, docksX, docksY, docksZ, false, false, true);
    // Settles whatever vehicle the ped was using, also when the ped moved alone.
    setVehicleOnGroundProperly(vehicle);
    postNotification(teleportedText);
}
