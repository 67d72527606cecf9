// Scenario files: one command a line, played by the runner against the
// simulated runtime and game. The language is documented in docs/scenarios.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/game/pad_buttons.h"
#include "sim/host/physical_keys.h"

namespace sim {

enum class Op {
    // set-up, before the first frame
    Screen,
    Tick,
    OnFoot,
    InVehicle,
    Ini,
    IniFile,
    ModelLoadFrames,
    MissingModel,
    VehicleLimit,
    // set-up allowed at any time
    FrameMs,
    KeyRepeat,
    KeyRepeatOff,
    NumLock,
    // input and time
    Press,
    Release,
    Tap,
    Hold,
    PadPress,
    PadRelease,
    PadTap,
    PadHold,
    Wait,
    Frames,
    Repeat,
    // world changes
    EnterVehicle,
    LeaveVehicle,
    Damage,
    EngineHealth,
    Drown,
    // the game's screens and the player's state
    PauseMenu,
    LoadingScreen,
    WarningMessage,
    Fade,
    Cutscene,
    Switch,
    Wasted,
    Busted,
    Respawn,
    // output
    Screenshot,
    // checks
    ExpectNotify,
    ExpectNoNotify,
    ExpectMenu,
    ExpectSelected,
    ExpectVehicle,
    ExpectOnFoot,
    ExpectInVehicle,
    ExpectPosition,
    ExpectVehicles,
    // set-up, before the first frame
    ScaleformLoadFrames,
    // reloads: the game's (a loaded save) and Script Hook V's developer reload
    GameReload,
    ReloadOrder,
    DevReload,
    IniEdit,
    // the game's models and feed
    ModelNeverLoads,
    DropModel,
    Feed,
    // the game's window losing the keyboard focus and getting it back
    Focus,
};

struct Command {
    Op op = Op::Frames;
    int line = 0;
    std::string text;                   // a quoted text, a name, a field, an ini line
    std::string value;                  // expect vehicle: the expected value
    const PhysicalKey* key = nullptr;   // press/release/repeat/tap/hold
    PadButton button = PadButton::a;    // pad-press/pad-release/pad-tap/pad-hold
    std::vector<std::int64_t> numbers;  // durations, counts, sizes
    float position[3] = {0, 0, 0};      // expect position
    bool flag = false;                  // expect menu open
};

struct Scenario {
    std::string path;
    std::vector<Command> commands;
};

// Reads and checks a whole scenario before anything runs. On failure, error is
// "FILE:LINE: message".
bool loadScenario(const std::string& path, Scenario& scenario, std::string& error);
bool parseScenario(const std::string& text, const std::string& path, Scenario& scenario, std::string& error);

// Whether the command runs frames or sends input (so set-up must come before it).
bool startsTheRun(Op op);

}  // namespace sim
