#include "sim/scenario/world_view.h"

#include <cstdio>

#include "sim/host/sim_runtime.h"

namespace sim {

namespace {

std::string fixed2(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

std::string readVehicleField(const Vehicle& vehicle, std::int32_t playerPed, const std::string& field) {
    const VehicleField* known = findVehicleField(field);
    return known == nullptr ? "?" : known->read(vehicle, playerPed);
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
