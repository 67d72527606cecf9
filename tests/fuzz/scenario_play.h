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

// A run stops after this many frames, whatever the input asks for more.
constexpr std::uint64_t maxFrames = 2000;

// Plays the input from a freshly loaded plugin to its unloading, with the
// input's Valtrane.ini (or none) in the current folder, which had best be a
// scratch one (settings_checks::enterScratchFolder). False, with the reason in
// why, when an invariant did not hold.
bool play(const scenario_input::Input& input, std::string& why);
bool play(const std::uint8_t* data, std::size_t size, std::string& why);
// The same, and the notifications of the run in order.
bool play(const scenario_input::Input& input, std::string& why, std::vector<std::string>& notifications);

}  // namespace scenario_play
