// One-shot actions started from the menu. Each returns silently when it cannot
// be carried out and ends with a notification when it succeeds. The menu runs
// them in the frame its select key is sampled, with the menu open; repair and
// teleport finish in that frame, a spawn waits frames for its model (frames of
// the open menu, ended by waitNextFrame) and one more after setting the plate.
#pragma once

#include <cstdint>

// A vehicle's primary colour: a fixed triple, or three rand() draws.
struct SpawnColour {
    bool random;
    std::int32_t red;
    std::int32_t green;
    std::int32_t blue;
};

constexpr SpawnColour fixedColour(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return SpawnColour{false, red, green, blue};
}
constexpr SpawnColour randomColour() { return SpawnColour{true, 0, 0, 0}; }

// Fixes the vehicle, its body, engine and petrol tank, and reports the repair
// only when the game then takes the vehicle as driveable.
void repairVehicle();
void teleportToDocks();
// Spawns modelName 5 m in front of the player with the player at the wheel.
// Yields a frame per frame while the model loads, and one after the plate.
// With the menu open, a model wait that finds the game no longer ready gives
// the spawn up: the model is released, nothing is created or posted, and the
// menu has closed (pluginState.menuOpen false). A wait that comes back to a
// replaced life of the script (pluginState.lifeReplaced) ends the spawn there,
// with nothing more called.
void spawnVehicle(const char* modelName, SpawnColour colour, const char* notificationText);
