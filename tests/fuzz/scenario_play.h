// Plays a scenario fuzzer input (scenario_input.h) on the simulated runtime
// and game with the plugin loaded, and checks the frame invariants
// (tests/soak/frame_invariants.h) after every frame and key event. Shared by
// the libFuzzer target and the test that replays its seeds and findings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/scenario_input.h"

namespace scenario_play {

// A run stops after this many frames, whatever the input asks for more. A
// frame with the menu open makes some 240 native calls, and the fuzzer's time
// goes further in many short runs than in a few long ones. This is room
// enough for a key held past its window (50 frames of 100 ms) or the player
// getting in (at most 60 frames); a model that loads slower than the frames
// left is still loading when the plugin is unloaded, a case of its own.
constexpr std::uint64_t maxFrames = 100;
// No limit but the input's own (the examples, which run longer, play whole).
constexpr std::uint64_t wholeInput = UINT64_MAX;

// Plays the input from a freshly loaded plugin to its unloading, with the
// input's Valtrane.ini (or none) in the current folder, which had best be a
// scratch one (settings_checks::enterScratchFolder). False, with the reason in
// why, when an invariant did not hold.
bool play(const scenario_input::Input& input, std::string& why);
bool play(const std::uint8_t* data, std::size_t size, std::string& why);
// The same with a frame limit of the caller's, and the notifications of the
// run in order.
bool play(const scenario_input::Input& input, std::string& why, std::vector<std::string>& notifications,
          std::uint64_t frameLimit);

}  // namespace scenario_play
