// The scenario a play session writes: the scenario it started from, line for
// line, and then what happened live, as scenario commands with `frames N`
// between them. Played with `valtrane-sim run`, it gives the live trace again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "sim/game/pad_buttons.h"
#include "sim/scenario/runner.h"
#include "sim/scenario/scenario.h"

namespace sim {

class Recording {
public:
    Recording() = default;
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // Opens path (made absolute by the caller) and writes the scenario's
    // lines: every line as written, but an `ini-file` path made relative to
    // the recording's folder, so the recording reads the same file.
    bool open(const std::string& path, const Scenario& scenario, const std::string& scenarioText,
              std::string& error);
    bool isOpen() const { return file_ != nullptr; }

    // The live part begins here. Keys are written as pressed and released;
    // their repeats are the simulated keyboard's, the same when played again.
    void beginLive();
    // One frame ran.
    void frame() { ++pendingFrames_; }
    // A command given between frames; returns its line in the recording.
    int command(const std::string& text);
    // The end: the frames since the last command.
    bool close(std::string& error);

    // The scenario line of a live key event: `press F3`, `release LSHIFT`.
    static std::string keyCommand(const KeyStroke& stroke);
    // The scenario line of a live pad change: `pad-press RB`, `pad-release A`.
    static std::string padCommand(PadButton button, bool released);

private:
    void line(const std::string& text);

    std::FILE* file_ = nullptr;
    std::string path_;
    int lines_ = 0;
    std::uint64_t pendingFrames_ = 0;
};

}  // namespace sim
