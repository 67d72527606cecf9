// The example scenarios as scenario fuzzer inputs: seeds that start the search
// from runs that reach every menu entry, custom keys and a missing file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sim/scenario/scenario.h"
#include "tests/fuzz/scenario_input.h"

namespace scenario_seeds {

// The scenario's set-up, keys and frames as actions, with the runner's timing:
// a held key repeats as key-repeat sets, waits and holds run the frames that
// pass their time. Checks and screenshots are left out, and so is a tick far
// from the clock's wrap (the fuzzer sets the clock only near it); frame times
// are held to 1-100 ms and model loads to the fuzzer's bound. An edit of
// Valtrane.ini in the middle of a run (ini-edit) has no action: the input's
// file stays as it was.
scenario_input::Input fromScenario(const sim::Scenario& scenario);

// Every *.scn of the folder, by file name (without .scn), in name order.
// False, with the reason in error, when one cannot be read.
bool examples(const std::string& folder, std::vector<std::pair<std::string, scenario_input::Input>>& seeds,
              std::string& error);

}  // namespace scenario_seeds
