// The world as a scenario's checks read it. `expect vehicle FIELD VALUE`
// compares readVehicleField's text (the one table of vehicle_fields.h), and the panel beside the screen (in
// valtrane-sim play and in every --png picture) shows viewWorld's, which reads
// the same table: what a picture shows is what a check would find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/game/game.h"
#include "sim/scenario/vehicle_fields.h"

namespace sim {

// The text `expect vehicle` compares; nullptr-free: "?" for an unknown field.
std::string readVehicleField(const Vehicle& vehicle, std::int32_t playerPed, const std::string& field);

// The world at the end of the last frame, every value already in the text a
// check compares.
struct WorldView {
    std::uint64_t frame = 0;
    std::uint32_t tick = 0;
    bool inVehicle = false;
    // Every field of vehicleFields() for the player's vehicle, name and value.
    std::vector<std::pair<std::string, std::string>> vehicle;
    Colour colour{};       // the vehicle's primary colour, for a swatch
    std::string position;  // "X Y Z", two decimals each, as `expect position` reports it
    std::size_t vehicles = 0;
    // The game's screens that are up, as the scenario commands name them
    // ("pause-menu", "fade out", ...), comma-separated; "none" when none is.
    std::string screens;
    std::string playerState;  // "playing", "wasted" or "busted"
    std::int32_t playerPed = 0;
};

// The game's screens that are up, in the text WorldView::screens holds.
std::string describeScreens(const GameStates& states);

WorldView viewWorld(Game& game, const Runtime& runtime);

// The text of a position, as `expect position` reports it.
std::string formatPosition(float x, float y, float z);

}  // namespace sim
