// Plays a scenario: the plugin runs on the simulated runtime and game, frame by
// frame, while the scenario sends keys, changes the world and checks results.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "sim/scenario/scenario.h"

namespace sim {

class Game;
struct TraceEvent;
struct WorldView;

struct RunOptions {
    bool jsonl = false;
    bool natives = false;  // one trace event per native call
    std::string pngDir;    // where screenshot writes; empty: screenshots are skipped
    // Renders the game's screen and the world beside it to a PNG; supplied by
    // the front end.
    std::function<bool(const Game&, const WorldView&, const std::string& path, std::string& error)>
        screenshot;
    // Called after every frame: valtrane-sim play draws the window and keeps
    // to the wall clock there. Nothing it does reaches the plugin or the world.
    std::function<void()> afterFrame;
    // Where to keep the plugin's recording of the run: the run is played as a
    // player's Valtrane.ini with [Recording] record=1 would play it (the
    // setting added to the scenario's file, or a file of its own). A second
    // file (after a developer's reload) is kept as NAME-2.vrec, and so on.
    std::string recordTo;
    // Sees every trace event as it is written (also when the trace goes to no
    // file: pass out as nullptr).
    std::function<void(const TraceEvent&)> traceObserver;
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

enum class KeyAction { press, repeat, release };

// A physical key pressed, repeated or released, as a scenario's press, repeat
// and release: what Windows sends for it is the keyboard's business
// (sim/host/windows_keyboard.h).
struct KeyStroke {
    const PhysicalKey* key = nullptr;
    KeyAction action = KeyAction::press;
};

// A run driven from outside, one command at a time: valtrane-sim play plays a
// scenario's commands and then those of a live session, and gets the trace
// that `run` gives for the recorded file. Every call returns as a line of
// `run` would: exitPassed, or the run's end with its exit status (the plugin
// then is unloaded and the session must not be stepped again).
class ScenarioSession {
public:
    ScenarioSession(const Scenario& scenario, const RunOptions& options, const PluginLoader& loader,
                    std::FILE* out, std::FILE* err);
    ~ScenarioSession();
    ScenarioSession(const ScenarioSession&) = delete;
    ScenarioSession& operator=(const ScenarioSession&) = delete;

    int playScenario();                // the scenario's own commands
    int step(const Command& command);  // one more, as if next in the file
    int key(const KeyStroke& stroke);  // as `press`, `repeat` or `release`
    int end();                         // the end of the file: the plugin is unloaded

    WorldView world();
    const Game& game() const;

private:
    class Run;
    std::unique_ptr<Run> run_;
};

}  // namespace sim
