// Plays a scenario: the plugin runs on the simulated runtime and game, frame by
// frame, while the scenario sends keys, changes the world and checks results.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "sim/scenario/scenario.h"

namespace sim {

class Game;

struct RunOptions {
    bool jsonl = false;
    bool natives = false;  // one trace event per native call
    std::string pngDir;    // where screenshot writes; empty: screenshots are skipped
    // Renders the game's screen to a PNG; supplied by the front end.
    std::function<bool(const Game&, const std::string& path, std::string& error)> screenshot;
};

enum ExitCode { exitPassed = 0, exitFailed = 1, exitBadScenario = 2 };

// The plugin as the platform would load it: the library entry is called with
// process attach and detach. The native build calls DllMain directly; a
// Windows build loads the real Valtrane.asi.
struct PluginLoader {
    std::function<bool(std::string& error)> load;
    std::function<void()> unload;
};

int runScenario(const Scenario& scenario, const RunOptions& options, const PluginLoader& loader,
                std::FILE* out, std::FILE* err);

}  // namespace sim
