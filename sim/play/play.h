// valtrane-sim play: the plugin in a window, driven from the keyboard in real
// time, the world beside the screen, the session kept as a scenario.
#pragma once

#include <string>

#include "sim/scenario/runner.h"

namespace sim {

struct PlayOptions {
    std::string scenarioPath;  // played first; empty: as `run` starts an empty scenario
    std::string recordPath;    // where the recording goes (absolute), or empty
    std::string tracePath;     // where the trace goes (absolute), or empty
    double scale = 1.0;        // of the window, against the screen's pixels
};

// The screen the window shows when the scenario sets none.
constexpr int playScreenWidth = 1280;
constexpr int playScreenHeight = 720;

// Exit status as `run`'s: 0 when the session ended as asked (window closed,
// Ctrl+Q, SIGINT, SIGTERM), 1 when an expect of the scenario failed or the
// plugin broke the runtime's rules, 2 when the scenario is wrong, a file
// cannot be written, or there is no display.
int play(const PlayOptions& options, const PluginLoader& loader);

}  // namespace sim
