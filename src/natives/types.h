// The kinds of value that cross between the plugin and the game's natives.
#pragma once

#include <cstdint>

using NativeHash = std::uint64_t;
using PedHandle = std::int32_t;
using VehicleHandle = std::int32_t;
using EntityHandle = std::int32_t;  // a ped or vehicle handle, passed unchanged
using ModelHash = std::uint32_t;
using PlayerId = std::int32_t;  // the player's index, as PLAYER_ID answers it

// A world position as the position natives return it: each coordinate sits in
// the first 4 bytes of an 8-byte cell.
struct PaddedVec3 {
    float x;
    std::uint32_t unusedAfterX;
    float y;
    std::uint32_t unusedAfterY;
    float z;
    std::uint32_t unusedAfterZ;
};
static_assert(sizeof(PaddedVec3) == 24, "PaddedVec3 mirrors the game's 24-byte layout");
