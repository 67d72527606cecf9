// Natives that change a vehicle's own settings. The plugin sends its drift and
// god-mode settings again every frame; only a setting that changes is an
// event, so the trace shows changes and not the frame rate.
#include <string>

#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"

namespace sim {

namespace {

// Sets one flag of the vehicle named by the call's first slot from its second.
void setFlag(GameState& state, NativeCall& call, bool Vehicle::*flag, const char* field) {
    Vehicle* vehicle = state.findVehicle(slotInt(call, 0));
    const bool value = slotBool(call, 1);
    if (vehicle == nullptr || vehicle->*flag == value) return;
    vehicle->*flag = value;
    emitVehicleChange(state, *vehicle, field, formatFlag(value));
}

std::string proofDigits(const Vehicle& vehicle) {
    std::string digits;
    for (const bool proof : vehicle.proofs) digits += proof ? '1' : '0';
    return digits;
}

}  // namespace

// The body and a working engine are made as new; a broken engine (health 0
// or below) stays broken, and so does a sunk vehicle.
void answerSetVehicleFixed(GameState& state, NativeCall& call) {
    Vehicle* vehicle = state.findVehicle(slotInt(call, 0));
    if (vehicle == nullptr) return;
    if (vehicle->damaged) {
        vehicle->damaged = false;
        emitVehicleChange(state, *vehicle, "damaged", "0");
    }
    if (vehicle->engineHealth > 0.0f) {
        changeEngineHealth(state, *vehicle, 1000.0f);
        vehicle->petrolTankHealth = 1000.0f;
    }
}

void answerSetVehicleCustomPrimaryColour(GameState& state, NativeCall& call) {
    Vehicle* vehicle = state.findVehicle(slotInt(call, 0));
    if (vehicle == nullptr) return;
    const Colour colour{slotInt(call, 1), slotInt(call, 2), slotInt(call, 3), 255};
    Colour& primary = vehicle->primary;
    if (primary.red == colour.red && primary.green == colour.green && primary.blue == colour.blue) return;
    primary = colour;
    emitVehicleChange(state, *vehicle, "colour",
                      formatInt(colour.red) + "," + formatInt(colour.green) + "," + formatInt(colour.blue));
}

// A plate holds eight characters; the game keeps the first eight of a longer text.
void answerSetVehiclePlateText(GameState& state, NativeCall& call) {
    Vehicle* vehicle = state.findVehicle(slotInt(call, 0));
    if (vehicle == nullptr) return;
    const std::string plate = std::string(slotText(call, 1)).substr(0, 8);
    if (vehicle->plate == plate) return;
    vehicle->plate = plate;
    emitVehicleChange(state, *vehicle, "plate", plate);
}

// The game reads the handle from the script's variable, takes the vehicle over
// and clears the variable: the script no longer holds a reference to it.
void answerReleaseVehicle(GameState& state, NativeCall& call) {
    std::int32_t* variable = slotVariable(call, 0);
    Vehicle* vehicle = state.findVehicle(*variable);
    *variable = 0;
    if (vehicle == nullptr || !vehicle->heldByScript) return;
    vehicle->heldByScript = false;
    state.emit("released", {{"vehicle", formatInt(vehicle->handle)}});
}

void answerSetVehicleReduceGrip(GameState& state, NativeCall& call) {
    Vehicle* vehicle = state.findVehicle(slotInt(call, 0));
    const bool reduce = slotBool(call, 1);
    if (vehicle == nullptr || vehicle->gripReduced == reduce) return;
    vehicle->gripReduced = reduce;
    emitVehicleChange(state, *vehicle, "grip", reduce ? "reduced" : "normal");
}

void answerSetEntityInvincible(GameState& state, NativeCall& call) {
    setFlag(state, call, &Vehicle::invincible, "invincible");
}

// Eight proofs, in slot order: bullet, fire, explosion, collision, melee,
// steam, the game's seventh, drowning.
void answerSetEntityProofs(GameState& state, NativeCall& call) {
    Vehicle* vehicle = state.findVehicle(slotInt(call, 0));
    if (vehicle == nullptr) return;
    bool changed = false;
    for (unsigned index = 0; index < 8; ++index) {
        const bool proof = slotBool(call, index + 1);
        changed = changed || vehicle->proofs[index] != proof;
        vehicle->proofs[index] = proof;
    }
    if (changed) emitVehicleChange(state, *vehicle, "proofs", proofDigits(*vehicle));
}

void answerSetVehicleTyresCanBurst(GameState& state, NativeCall& call) {
    setFlag(state, call, &Vehicle::tyresCanBurst, "tyres-can-burst");
}

void answerSetVehicleWheelsCanBreak(GameState& state, NativeCall& call) {
    setFlag(state, call, &Vehicle::wheelsCanBreak, "wheels-can-break");
}

void answerSetVehicleCanBeVisiblyDamaged(GameState& state, NativeCall& call) {
    setFlag(state, call, &Vehicle::canBeVisiblyDamaged, "can-be-visibly-damaged");
}

}  // namespace sim
