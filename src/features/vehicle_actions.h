// One-shot actions started from the menu. Each returns silently when it cannot
// be carried out and ends with a notification when it succeeds (a spawn also
// when its model does not load), posted through the feed gate. The menu runs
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

// A vehicle the menu spawns, and the two things the player may be told of it.
struct VehicleSpawn {
    const char* modelName;
    SpawnColour colour;
    const char* spawnedText;    // it stands, the player at its wheel
    const char* notLoadedText;  // its model did not load within modelWaitLimitMs
};

// How long a spawn waits for its model, in the game's milliseconds. A model
// may never load in the game (its streaming memory taken by other scripts'
// assets, the model released by another script mid-load); public mods give up
// after one to three seconds. Long enough for a model that takes two, short
// enough that the player is not left without the menu.
inline constexpr std::uint32_t modelWaitLimitMs = 3000;

// What repair and teleport tell the player.
inline constexpr const char* repairedText = "Vehicle Repaired";
inline constexpr const char* teleportedText = "Teleported to ~o~Docks";

// Fixes the vehicle, its body, engine and petrol tank, and reports the repair
// only when the game then takes the vehicle as driveable.
void repairVehicle();
void teleportToDocks();
// Spawns the vehicle 5 m in front of the player with the player at the wheel,
// and tells spawnedText. Yields a frame per frame while the model loads,
// asking for it again in each (the game may have dropped the request), and
// one after the plate. A model still not loaded modelWaitLimitMs after the
// first request is given up: released, nothing created, notLoadedText told,
// and the menu goes on as it was. With the menu open, a model wait that finds
// the game no longer ready gives the spawn up: the model is released, nothing
// is created or posted, and the menu has closed (pluginState.menuOpen false).
// A wait that comes back to a replaced life of the script
// (pluginState.lifeReplaced) ends the spawn there, with nothing more called.
void spawnVehicle(const VehicleSpawn& spawn);
