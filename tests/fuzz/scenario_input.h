// The scenario fuzzer's input: the Valtrane.ini the plugin finds, then the
// actions played on the simulated runtime and game, in bytes.
//
//   header   two bytes, little-endian n. Below 0x8000: the next n bytes (fewer
//            if the input ends first) are Valtrane.ini; from 0x8000 on: there
//            is no Valtrane.ini.
//   actions  one byte each, whose value modulo the number of kinds picks the
//            kind, then the kind's operands:
//     press KEY, repeat KEY, release KEY   a key event. KEY is one byte, the
//                          code itself for 0-254; 255 is followed by the code
//                          in four bytes (any 32-bit code)
//     frames COUNT MS      COUNT + 1 frames of MS % 100 + 1 milliseconds each
//     wrap-clock D (2)     the clock set to 0xFFFFFFFF - D
//     enter-vehicle MODEL FRAMES  a new vehicle of models[MODEL % count]; the
//                          player sits in it at once when FRAMES % 61 is 0,
//                          else gets in over that many frames
//     leave-vehicle, damage
//     vehicle-limit N      createVehicle answers 0 once N vehicles exist
//     model-load-frames N  a requested model loads N frames later (0-255)
//     missing-model MODEL  models[MODEL % count] is not in the game's image
//     screen W (2) H (2)   the real screen's size, W % 16384 + 1 by H % 16384 + 1
//     pad-press B, pad-release B   a pad button (B % 16)
//     game-state C         one of the game's state changes, C % gameStateChangeCount
//                          (GameStateChange: the pause menu, loading screen,
//                          warning box, fade, cutscene and switch on and off,
//                          wasted, busted, respawn, drown)
//     engine-health H (2)  the player's vehicle's engine health, H % 5001 - 4000
//     reload R             R % 3: the game loads a save, the replaced life's
//                          last pass after (0) or before (1) the new life's
//                          first run; or the developer's reload (2)
//     model-never-loads MODEL  requests for models[MODEL % count] never complete
//     drop-model MODEL     the game drops models[MODEL % count] (a load in
//                          progress, or the loaded model)
//     feed F               another script pauses (F even) or resumes the feed
//     tap KEY FRAMES       press, FRAMES % 4 frames (0: none, both between
//                          the same two frames), release: taps as short as
//                          the menu's looks may miss
//     pad-tap B FRAMES     the same with a pad button (B % 16)
//     focus F              F % 2: the game's window loses the keyboard focus
//                          (0) or has it back (1)
//   Operand bytes past the end read as 0. Numbers of two and four bytes are
//   little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace scenario_input {

enum class Kind : std::uint8_t {
    press,
    repeat,
    release,
    frames,
    wrapClock,
    enterVehicle,
    leaveVehicle,
    damage,
    vehicleLimit,
    modelLoadFrames,
    missingModel,
    screen,
    padPress,
    padRelease,
    gameState,
    engineHealth,
    reload,
    modelNeverLoads,
    dropModel,
    feed,
    tap,
    padTap,
    focus,
};
constexpr std::uint8_t kindCount = 23;
constexpr std::uint32_t maxTapFrames = 3;
constexpr std::uint32_t reloadKindCount = 3;

// The game's state changes a game-state action can make.
enum class GameStateChange : std::uint8_t {
    pauseMenuOpen,
    pauseMenuClose,
    loadingScreenOn,
    loadingScreenOff,
    warningMessageOn,
    warningMessageOff,
    fadeOut,
    fadeIn,
    cutsceneStart,
    cutsceneEnd,
    switchStart,
    switchEnd,
    wasted,
    busted,
    respawn,
    drown,
};
constexpr std::uint32_t gameStateChangeCount = 16;
constexpr std::uint32_t padButtonCount = 16;  // the game's PadButton values

constexpr std::uint32_t maxModelLoadFrames = 255;
constexpr std::uint32_t maxEnteringFrames = 60;

// The vehicle models an action can name.
extern const char* const models[];
extern const std::size_t modelCount;

struct Action {
    Kind kind = Kind::frames;
    std::uint32_t key = 0;       // press, repeat, release
    std::uint32_t count = 1;     // frames: how many (1-256)
    std::uint32_t frameMs = 16;  // frames: 1-100
    std::uint32_t tick = 0;      // wrap-clock: the clock (0xFFFF0000 or later)
    std::uint32_t model =
        0;  // enter-vehicle, missing-model, model-never-loads, drop-model: index into models
    std::uint32_t number = 0;     // enter-vehicle: frames to get in; vehicle-limit;
                                  // model-load-frames; screen: width
    std::uint32_t height = 0;     // screen
    std::uint32_t button = 0;     // pad-press, pad-release: a PadButton value
    std::uint32_t change = 0;     // game-state: a GameStateChange value
    std::int32_t health = 0;      // engine-health: -4000 to 1000
    std::uint32_t reload = 0;     // reload: which (frame_invariants::Reload)
    std::uint32_t tapFrames = 0;  // tap, pad-tap: frames between press and release (0-3)
    bool feedPaused = false;      // feed
    bool focused = false;         // focus: the window has it back
};

struct Input {
    bool hasIni = false;
    std::string ini;
    std::vector<Action> actions;
};

Input decode(const std::uint8_t* data, std::size_t size);
// The bytes that decode to the input (operands taken modulo their range). An
// ini of 0x8000 bytes or more is cut short.
std::string encode(const Input& input);

}  // namespace scenario_input
