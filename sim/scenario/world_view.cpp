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

std::string describeScreens(const GameStates& states) {
    std::string text;
    const auto add = [&text](bool up, const char* name) {
        if (up) text += (text.empty() ? "" : ", ") + std::string(name);
    };
    add(states.pauseMenu, "pause-menu");
    add(states.loadingScreen, "loading-screen");
    add(states.warningMessage, "warning-message");
    add(states.fadedOut, "fade out");
    add(states.cutscene, "cutscene");
    add(states.switching, "switch");
    return text.empty() ? "none" : text;
}

WorldView viewWorld(Game& game, const Runtime& runtime) {
    WorldView view;
    view.frame = runtime.frame();
    view.tick = runtime.tick();
    const Ped& player = game.player();
    view.position = formatPosition(player.x, player.y, player.z);
    view.vehicles = game.vehicles().size();
    const GameStates& states = game.states();
    view.screens = describeScreens(states);
    view.playerState = states.player == PlayerStatus::wasted   ? "wasted"
                       : states.player == PlayerStatus::busted ? "busted"
                                                               : "playing";
    view.playerPed = player.handle;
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
