// Natives of the game's screen that the plugin does not call, called as a
// script would: the screen's real size and its shape. Their hashes are the
// game's catalogue's, written here.
#pragma once

#include <cstdint>

#include "natives/invoke.h"

namespace screen_natives {

constexpr NativeHash actualScreenResolutionHash = 0x873C9F3104101DD3;
constexpr NativeHash aspectRatioHash = 0xF1307EF624A80D87;

inline void actualScreenResolution(std::int32_t* width, std::int32_t* height) {
    invokeNative(actualScreenResolutionHash, width, height);
}
// What its flag selects is not public; the game's scripts pass false.
inline float aspectRatio(bool flag = false) { return invokeNative<float>(aspectRatioHash, flag); }

}  // namespace screen_natives
