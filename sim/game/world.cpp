// The world's rules: the ground, placing vehicles, and the player getting into
// and out of them. An occupant goes wherever its vehicle goes.
#include <cmath>
#include <cstdio>

#include "sim/game/game_state.h"

namespace sim {

namespace {

// The ground is flat: the docks' quay lies low by the water, everything else at
// street level. Enough for settling to be visible in a trace.
float groundHeight(float x, float y) {
    const bool docks = x >= 500.0f && x <= 1300.0f && y >= -3400.0f && y <= -2800.0f;
    return docks ? 5.5f : 30.0f;
}

}  // namespace

// A car settled on its wheels has its origin half a metre above the ground.
float settledHeight(float x, float y) { return groundHeight(x, y) + 0.5f; }

float normalisedHeading(float heading) {
    float result = std::fmod(heading, 360.0f);
    if (result < 0.0f) result += 360.0f;
    // A tiny negative heading rounds up to 360 when moved into range.
    return result >= 360.0f ? 0.0f : result;
}

Vehicle* GameState::findVehicle(std::int32_t handle) {
    if (handle == 0) return nullptr;
    for (auto& vehicle : vehicles) {
        if (vehicle.handle == handle) return &vehicle;
    }
    return nullptr;
}

std::int32_t placeVehicle(GameState& state, std::uint32_t model, float x, float y, float z, float heading) {
    Vehicle vehicle;
    vehicle.handle = state.nextVehicleHandle++;
    vehicle.model = model;
    vehicle.modelName = modelLabel(state, model);
    vehicle.x = x;
    vehicle.y = y;
    vehicle.z = z;
    vehicle.heading = normalisedHeading(heading);
    vehicle.onGround = z == settledHeight(x, y);
    // The game gives every new vehicle a plate of its own.
    char plate[16];
    std::snprintf(plate, sizeof plate, "SIM%05d", vehicle.handle % 100000);
    vehicle.plate = plate;
    state.vehicles.push_back(vehicle);
    return vehicle.handle;
}

void followVehicle(GameState& state, const Vehicle& vehicle) {
    Ped& player = state.player;
    if (player.vehicle != vehicle.handle) return;
    player.x = vehicle.x;
    player.y = vehicle.y;
    player.z = vehicle.z;
    player.heading = vehicle.heading;
}

void stopEntering(GameState& state) {
    if (state.player.enteringVehicle == 0) return;
    state.player.enteringVehicle = 0;
    state.enteringFramesLeft = 0;
    state.emit("ped", {{"ped", formatInt(state.player.handle)}, {"entering", "0"}});
}

void unseatPlayer(GameState& state) {
    Vehicle* vehicle = state.playerVehicle();
    state.player.vehicle = 0;
    if (vehicle != nullptr && vehicle->driver == state.player.handle) {
        vehicle->driver = 0;
        emitVehicleChange(state, *vehicle, "driver", "0");
    }
}

void seatPlayer(GameState& state, Vehicle& vehicle) {
    stopEntering(state);
    if (state.player.vehicle != vehicle.handle) unseatPlayer(state);
    state.player.vehicle = vehicle.handle;
    if (vehicle.driver != state.player.handle) {
        vehicle.driver = state.player.handle;
        emitVehicleChange(state, vehicle, "driver", formatInt(vehicle.driver));
    }
    followVehicle(state, vehicle);
}

void advanceEntering(GameState& state) {
    if (state.player.enteringVehicle == 0 || state.enteringFramesLeft == 0) return;
    if (--state.enteringFramesLeft > 0) return;
    Vehicle* vehicle = state.findVehicle(state.player.enteringVehicle);
    if (vehicle == nullptr) {
        stopEntering(state);
        return;
    }
    seatPlayer(state, *vehicle);
}

}  // namespace sim
