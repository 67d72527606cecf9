#include "sim/scenario/world_view.h"

#include <cstdio>

#include "sim/host/sim_runtime.h"

namespace sim {

namespace {

std::string flag(bool value) { return value ? "1" : "0"; }

std::string fixed2(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

const std::vector<VehicleField>& vehicleFields() {
    static const std::vector<VehicleField> fields = {
        {"model", [](const Vehicle& v, std::int32_t) { return v.modelName; }},
        {"colour",
         [](const Vehicle& v, std::int32_t) {
             return std::to_string(v.primary.red) + "," + std::to_string(v.primary.green) + "," +
                    std::to_string(v.primary.blue);
         }},
        {"plate", [](const Vehicle& v, std::int32_t) { return v.plate; }},
        {"driver",
         [](const Vehicle& v, std::int32_t playerPed) {
             if (v.driver == 0) return std::string("none");
             return v.driver == playerPed ? std::string("player") : std::to_string(v.driver);
         }},
        {"grip", [](const Vehicle& v, std::int32_t) { return std::string(v.gripReduced ? "reduced" : "normal"); }},
        {"invincible", [](const Vehicle& v, std::int32_t) { return flag(v.invincible); }},
        {"proofs",
         [](const Vehicle& v, std::int32_t) {
             std::string digits;
             for (bool proof : v.proofs) digits += proof ? '1' : '0';
             return digits;
         }},
        {"tyres-can-burst", [](const Vehicle& v, std::int32_t) { return flag(v.tyresCanBurst); }},
        {"wheels-can-break", [](const Vehicle& v, std::int32_t) { return flag(v.wheelsCanBreak); }},
        {"can-be-visibly-damaged", [](const Vehicle& v, std::int32_t) { return flag(v.canBeVisiblyDamaged); }},
        {"damaged", [](const Vehicle& v, std::int32_t) { return flag(v.damaged); }},
        {"on-ground", [](const Vehicle& v, std::int32_t) { return flag(v.onGround); }},
    };
    return fields;
}

std::string readVehicleField(const Vehicle& vehicle, std::int32_t playerPed, const std::string& field) {
    for (const VehicleField& known : vehicleFields()) {
        if (field == known.name) return known.read(vehicle, playerPed);
    }
    return "?";
}

std::string formatPosition(float x, float y, float z) {
    return fixed2(x) + " " + fixed2(y) + " " + fixed2(z);
}

WorldView viewWorld(Game& game, const Runtime& runtime) {
    WorldView view;
    view.frame = runtime.frame();
    view.tick = runtime.tick();
    const Ped& player = game.player();
    view.position = formatPosition(player.x, player.y, player.z);
    view.vehicles = game.vehicles().size();
    if (const Vehicle* vehicle = game.playerVehicle()) {
        view.inVehicle = true;
        view.colour = vehicle->primary;
        for (const VehicleField& field : vehicleFields()) {
            view.vehicle.emplace_back(field.name, field.read(*vehicle, player.handle));
        }
    }
    return view;
}

}  // namespace sim
