// The fields of the player's vehicle that a scenario can check
// (expect vehicle FIELD VALUE), each with how its value is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/game/game.h"

namespace sim {

struct VehicleField {
    const char* name;
    // The value as a scenario writes it; player is the player's ped handle.
    std::string (*read)(const Vehicle& vehicle, std::int32_t player);
    bool numeric = false;  // compared as numbers: 1000 is 1000.00

    // Whether a value written in a scenario matches the value read.
    bool matches(const std::string& actual, const std::string& expected) const;
};

// In the order the usage lists them.
const std::vector<VehicleField>& vehicleFields();
// The field of that name, or nullptr.
const VehicleField* findVehicleField(const std::string& name);

}  // namespace sim
