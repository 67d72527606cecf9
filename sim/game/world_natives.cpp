// Natives about the player, where entities stand and face, and new vehicles.
// A handle the world does not know (0 included, as after a failed spawn) is
// answered as the game does: the setters do nothing, the queries answer 0.
#include <cmath>

#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"

namespace sim {

namespace {

struct Placement {
    float x = 0, y = 0, z = 0, heading = 0;
};

// Where an entity stands; an unknown one stands at the origin facing north.
Placement placementOf(GameState& state, std::int32_t entity) {
    if (entity != 0 && entity == state.player.handle) {
        const Ped& ped = state.player;
        return {ped.x, ped.y, ped.z, ped.heading};
    }
    if (const Vehicle* vehicle = state.findVehicle(entity)) {
        return {vehicle->x, vehicle->y, vehicle->z, vehicle->heading};
    }
    return {};
}

bool isPlayer(const GameState& state, std::int32_t ped) { return ped != 0 && ped == state.player.handle; }

void seatPassenger(GameState& state, Vehicle& vehicle) {
    stopEntering(state);
    if (state.player.vehicle != vehicle.handle) unseatPlayer(state);
    if (vehicle.driver == state.player.handle) {
        vehicle.driver = 0;
        emitVehicleChange(state, vehicle, "driver", "0");
    }
    state.player.vehicle = vehicle.handle;
    followVehicle(state, vehicle);
}

std::vector<std::pair<std::string, std::string>> positionFields(const char* handleName, std::int32_t handle,
                                                                float x, float y, float z) {
    return {
        {handleName, formatInt(handle)}, {"x", formatFloat(x)}, {"y", formatFloat(y)}, {"z", formatFloat(z)}};
}

}  // namespace

void answerPlayerPedId(GameState& state, NativeCall& call) { answerInt(call, state.player.handle); }

// The vehicle the ped sits in, or else the one it is getting into.
void answerVehiclePedIsUsing(GameState& state, NativeCall& call) {
    const Ped& ped = state.player;
    std::int32_t vehicle = 0;
    if (isPlayer(state, slotInt(call, 0))) vehicle = ped.vehicle != 0 ? ped.vehicle : ped.enteringVehicle;
    answerInt(call, vehicle);
}

// The flag counts a ped that is still getting in as in the vehicle.
void answerIsPedInAnyVehicle(GameState& state, NativeCall& call) {
    const Ped& ped = state.player;
    const bool atGetIn = slotBool(call, 1);
    answerBool(call, isPlayer(state, slotInt(call, 0)) &&
                         (ped.vehicle != 0 || (atGetIn && ped.enteringVehicle != 0)));
}

// A point in the entity's own frame: x to its right, y ahead, z up. Headings
// are degrees with 0 facing north (+y), growing counter-clockwise, so the
// entity's forward direction is (-sin h, cos h) and its right (cos h, sin h).
void answerOffsetFromEntityInWorld(GameState& state, NativeCall& call) {
    const Placement from = placementOf(state, slotInt(call, 0));
    const double right = slotFloat(call, 1), ahead = slotFloat(call, 2), up = slotFloat(call, 3);
    const double radians = static_cast<double>(from.heading) * 3.14159265358979323846 / 180.0;
    const double sine = std::sin(radians), cosine = std::cos(radians);
    answerPosition(call, static_cast<float>(from.x + right * cosine - ahead * sine),
                   static_cast<float>(from.y + right * sine + ahead * cosine),
                   static_cast<float>(from.z + up));
}

// A vehicle of a loaded vehicle model, at the given point as given (not yet on
// the ground), held by the script; 0 when the model is not ready or the world
// already holds as many vehicles as it can.
void answerCreateVehicle(GameState& state, NativeCall& call) {
    const std::uint32_t model = slotUnsigned(call, 0);
    const auto info = state.models.find(model);
    const auto status = state.modelStatus.find(model);
    const bool ready = info != state.models.end() && info->second.inImage && info->second.vehicle &&
                       status != state.modelStatus.end() && status->second.loaded;
    if (!ready || state.vehicles.size() >= state.vehicleLimit) {
        answerInt(call, 0);
        return;
    }
    const std::int32_t handle = placeVehicle(state, model, slotFloat(call, 1), slotFloat(call, 2),
                                             slotFloat(call, 3), slotFloat(call, 4));
    Vehicle& vehicle = *state.findVehicle(handle);
    vehicle.heldByScript = true;
    auto fields = positionFields("vehicle", handle, vehicle.x, vehicle.y, vehicle.z);
    fields.insert(fields.begin() + 1, {"model", vehicle.modelName});
    fields.emplace_back("heading", formatFloat(vehicle.heading));
    state.emit("spawn", std::move(fields));
    answerInt(call, handle);
}

void answerSetVehicleOnGroundProperly(GameState& state, NativeCall& call) {
    Vehicle* vehicle = state.findVehicle(slotInt(call, 0));
    if (vehicle == nullptr) return;
    const float z = settledHeight(vehicle->x, vehicle->y);
    if (vehicle->onGround && vehicle->z == z) return;
    vehicle->onGround = true;
    vehicle->z = z;
    followVehicle(state, *vehicle);
    state.emit("settle", {{"vehicle", formatInt(vehicle->handle)}, {"z", formatFloat(z)}});
}

void answerEntityHeading(GameState& state, NativeCall& call) {
    answerFloat(call, placementOf(state, slotInt(call, 0)).heading);
}

// A ped in a vehicle faces the way its vehicle does and is not turned alone.
void answerSetEntityHeading(GameState& state, NativeCall& call) {
    const std::int32_t entity = slotInt(call, 0);
    const float heading = normalisedHeading(slotFloat(call, 1));
    if (Vehicle* vehicle = state.findVehicle(entity)) {
        if (vehicle->heading == heading) return;
        vehicle->heading = heading;
        followVehicle(state, *vehicle);
        emitVehicleChange(state, *vehicle, "heading", formatFloat(heading));
    } else if (isPlayer(state, entity) && state.player.vehicle == 0) {
        if (state.player.heading == heading) return;
        state.player.heading = heading;
        state.emit("ped", {{"ped", formatInt(entity)}, {"heading", formatFloat(heading)}});
    }
}

// Seat -1 is the driver's; any other seat makes the ped a passenger.
void answerSetPedIntoVehicle(GameState& state, NativeCall& call) {
    Vehicle* vehicle = state.findVehicle(slotInt(call, 1));
    if (!isPlayer(state, slotInt(call, 0)) || vehicle == nullptr) return;
    if (slotInt(call, 2) == -1) {
        seatPlayer(state, *vehicle);
    } else {
        seatPassenger(state, *vehicle);
    }
}

// Moves a vehicle with whoever sits in it, or a ped, which leaves any vehicle
// it sits in or is getting into. The three flags do not change where the
// entity ends up.
void answerSetEntityCoordsNoOffset(GameState& state, NativeCall& call) {
    const std::int32_t entity = slotInt(call, 0);
    const float x = slotFloat(call, 1), y = slotFloat(call, 2), z = slotFloat(call, 3);
    if (Vehicle* vehicle = state.findVehicle(entity)) {
        if (vehicle->x == x && vehicle->y == y && vehicle->z == z) return;
        vehicle->x = x;
        vehicle->y = y;
        vehicle->z = z;
        vehicle->onGround = z == settledHeight(x, y);
        followVehicle(state, *vehicle);
        state.emit("teleport", positionFields("entity", entity, x, y, z));
    } else if (isPlayer(state, entity)) {
        stopEntering(state);
        unseatPlayer(state);
        Ped& ped = state.player;
        if (ped.x == x && ped.y == y && ped.z == z) return;
        ped.x = x;
        ped.y = y;
        ped.z = z;
        state.emit("teleport", positionFields("entity", entity, x, y, z));
    }
}

}  // namespace sim
