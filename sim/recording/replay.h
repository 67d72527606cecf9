// Replays a recording (recording_reader.h): the plugin runs on the simulated
// runtime, on the recorded clock, keys and answers, and every call it makes
// is checked against the recording: the same native with the same arguments,
// the same reads of the clock and the keyboard, the same waits, in the same
// order. The replay stops at the first difference.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "sim/recording/recording_reader.h"
#include "sim/scenario/runner.h"

namespace sim {

class Game;
struct WorldView;

struct ReplayOptions {
    bool natives = false;  // print each call as it is checked (the trace's native events)
    bool jsonl = false;
    // Called after every replayed frame with the game that drew it: its
    // drawing is the plugin's, its world the simulator's own.
    std::function<void(const Game&, const std::function<WorldView()>&)> afterFrame;
    // Called once the replay is over, with the same.
    std::function<void(const Game&, const WorldView&)> atEnd;
};

struct ReplayOutcome {
    bool differed = false;
    std::string difference;  // the first difference, as lines to print
    std::uint64_t frames = 0;
    std::uint64_t calls = 0;
    std::uint64_t lives = 0;
    std::uint64_t keyEvents = 0;
    bool cut = false;  // the recording ran out inside a frame, or has no end record
};

// Plays the recording from its first event. A difference is an outcome, not
// an error; false, with a message, only when the replay could not start.
bool replayRecording(RecordingReader& recording, const ReplayOptions& options, const PluginLoader& loader,
                     std::FILE* out, ReplayOutcome& outcome, std::string& error);

}  // namespace sim
