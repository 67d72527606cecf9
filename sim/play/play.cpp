#include "sim/play/play.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <fstream>
#include <sstream>

#include "sim/play/frame_pacer.h"
#include "sim/play/play_window.h"
#include "sim/play/recording.h"
#include "sim/play/virtual_pad.h"
#include "sim/scenario/trace.h"
#include "sim/scenario/world_view.h"

namespace sim {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

// SIGINT and SIGTERM end the session as closing the window does.
class StopSignals {
public:
    StopSignals() {
        stopRequested = 0;
        previousInt_ = std::signal(SIGINT, requestStop);
        previousTerm_ = std::signal(SIGTERM, requestStop);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

constexpr std::size_t panelTraceLines = 40;

// A trace event as the panel lists it: frame, kind and fields, no columns.
std::string panelLine(const TraceEvent& event) {
    std::string line = std::to_string(event.frame) + " " + event.kind;
    for (const auto& [name, value] : event.fields) {
        const bool plain = !value.empty() && value.find(' ') == std::string::npos;
        line += " " + name + "=" + (plain ? value : "\"" + value + "\"");
    }
    return line;
}

// The screen the scenario asks for; one no window can show gives the default.
void screenOf(const Scenario& scenario, int& width, int& height) {
    width = playScreenWidth;
    height = playScreenHeight;
    for (const Command& command : scenario.commands) {
        if (command.op != Op::Screen) continue;
        const std::int64_t w = command.numbers[0], h = command.numbers[1];
        const bool showable = w >= 1 && h >= 1 && w <= 8192 && h <= 8192;
        width = showable ? static_cast<int>(w) : playScreenWidth;
        height = showable ? static_cast<int>(h) : playScreenHeight;
    }
}

Command commandOf(Op op, int line) {
    Command command;
    command.op = op;
    command.line = line;
    return command;
}

// The scenario line of a click on a panel button; a screen's button closes the
// screen when it is up, and opens it otherwise.
std::string actionLine(PanelAction action, const GameStates& states) {
    switch (action) {
        case PanelAction::getIn:
            return "enter-vehicle";
        case PanelAction::getOut:
            return "leave-vehicle";
        case PanelAction::damage:
            return "damage";
        case PanelAction::engineBroken:
            return "engine-health 0";
        case PanelAction::drown:
            return "drown";
        case PanelAction::pauseMenu:
            return states.pauseMenu ? "pause-menu close" : "pause-menu open";
        case PanelAction::loadingScreen:
            return states.loadingScreen ? "loading-screen off" : "loading-screen on";
        case PanelAction::warningMessage:
            return states.warningMessage ? "warning-message off" : "warning-message on";
        case PanelAction::fade:
            return states.fadedOut ? "fade in" : "fade out";
        case PanelAction::cutscene:
            return states.cutscene ? "cutscene end" : "cutscene start";
        case PanelAction::switchCharacter:
            return states.switching ? "switch end" : "switch start";
        case PanelAction::wasted:
            return "wasted";
        case PanelAction::busted:
            return "busted";
        case PanelAction::respawn:
            return "respawn";
        case PanelAction::gameReload:
            return "game reload";
        case PanelAction::devReload:
            return "dev-reload";
    }
    return "damage";
}

// The command as `run` reads the recorded line, so that the replay does what
// the click did.
Command actionCommand(const std::string& text, int line) {
    Scenario parsed;
    std::string error;
    parseScenario(text, "play", parsed, error);
    Command command = parsed.commands.at(0);
    command.line = line;
    return command;
}

// The scenario's commands, then the window's keys, pad buttons and clicks
// between frames, each also written to the recording.
class PlaySession {
public:
    PlaySession(const Scenario& scenario, PlayWindow& window, VirtualPad& virtualPad, Recording& recording,
                std::FILE* trace, const PluginLoader& loader)
        : window_(window), virtualPad_(virtualPad), recording_(recording) {
        run_.traceObserver = [this](const TraceEvent& event) {
            recent_.push_back(panelLine(event));
            if (recent_.size() > panelTraceLines) recent_.pop_front();
        };
        run_.afterFrame = [this] { afterFrame(); };
        session_ = std::make_unique<ScenarioSession>(scenario, run_, loader, trace, stderr);
    }

    int play() {
        int result = session_->playScenario();
        if (result != exitPassed) return result;
        live_ = true;
        if (quitting_ || stopRequested) return session_->end();
        recording_.beginLive();
        for (;;) {
            for (const PlayInput& input : window_.poll()) {
                if (input.kind == PlayInput::Kind::quit) return session_->end();
                if (input.kind == PlayInput::Kind::key) {
                    recording_.command(Recording::keyCommand(input.stroke));
                    result = session_->key(input.stroke);
                } else if (input.kind == PlayInput::Kind::pad) {
                    Command pad =
                        commandOf(input.released ? Op::PadRelease : Op::PadPress,
                                  recording_.command(Recording::padCommand(input.button, input.released)));
                    pad.button = input.button;
                    result = session_->step(pad);
                } else if (input.kind == PlayInput::Kind::focus) {
                    const std::string text = input.focused ? "focus back" : "focus lost";
                    result = session_->step(actionCommand(text, recording_.command(text)));
                } else {
                    const std::string text = actionLine(input.action, session_->game().states());
                    result = session_->step(actionCommand(text, recording_.command(text)));
                }
                if (result != exitPassed) return result;
            }
            if (stopRequested) return session_->end();
            virtualPad_.pump();
            Command frame = commandOf(Op::Frames, 0);
            frame.numbers.push_back(1);
            result = session_->step(frame);
            recording_.frame();
            if (result != exitPassed) return result;
        }
    }

private:
    // While the scenario plays, the window shows it at its pace; a request to
    // stop plays the rest of it at once, so that its recording still holds.
    void afterFrame() {
        if (!live_ && !quitting_) {
            for (const PlayInput& input : window_.poll()) {
                if (input.kind == PlayInput::Kind::quit) quitting_ = true;
            }
            if (stopRequested) quitting_ = true;
        }
        if (quitting_) return;
        PanelContent panel;
        panel.world = session_->world();
        if (pacer_.frameEnded(panel.world.tick)) {
            panel.traceLines.assign(recent_.begin(), recent_.end());
            panel.actions = true;
            panel.device = session_->game().usingKeyboard() ? "keyboard" : "pad";
            window_.show(session_->game(), panel);
        }
        pacer_.waitUntilDue();
    }

    PlayWindow& window_;
    VirtualPad& virtualPad_;
    Recording& recording_;
    RunOptions run_;  // the session keeps a reference
    std::unique_ptr<ScenarioSession> session_;
    std::deque<std::string> recent_;
    FramePacer pacer_;
    bool live_ = false;
    bool quitting_ = false;
};

bool readText(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

}  // namespace

int play(const PlayOptions& options, const PluginLoader& loader) {
    Scenario scenario;
    scenario.path = "play";
    std::string text;
    std::string error;
    if (!options.scenarioPath.empty()) {
        if (!readText(options.scenarioPath, text)) {
            std::fprintf(stderr, "%s: cannot read the scenario file\n", options.scenarioPath.c_str());
            return exitBadScenario;
        }
        if (!parseScenario(text, options.scenarioPath, scenario, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return exitBadScenario;
        }
    }

    Video video;
    if (!video.start(error)) {
        std::fprintf(stderr,
                     "valtrane-sim: play needs a display for its window and has none (%s); "
                     "valtrane-sim run SCENARIO plays a scenario without one\n",
                     error.c_str());
        return exitBadScenario;
    }
    int width = 0, height = 0;
    screenOf(scenario, width, height);
    PlayWindow window;
    const std::string title =
        "valtrane-sim play" + (options.scenarioPath.empty() ? std::string() : " " + options.scenarioPath);
    if (!window.open(title, width, height, options.scale, error)) {
        std::fprintf(stderr, "valtrane-sim: %s\n", error.c_str());
        return exitBadScenario;
    }

    // The play tests' stand-in for a game controller; no option, as nobody
    // plays with it.
    VirtualPad virtualPad;
    const char* virtualPadPath = std::getenv("VALTRANE_SIM_VIRTUAL_PAD");
    if (virtualPadPath != nullptr && !virtualPad.attach(virtualPadPath, error)) {
        std::fprintf(stderr, "valtrane-sim: %s\n", error.c_str());
        return exitBadScenario;
    }

    Recording recording;
    if (!options.recordPath.empty() && !recording.open(options.recordPath, scenario, text, error)) {
        std::fprintf(stderr, "valtrane-sim: %s\n", error.c_str());
        return exitBadScenario;
    }
    std::FILE* trace = nullptr;
    if (!options.tracePath.empty()) {
        trace = std::fopen(options.tracePath.c_str(), "wb");
        if (trace == nullptr) {
            std::fprintf(stderr, "valtrane-sim: cannot write the trace %s\n", options.tracePath.c_str());
            return exitBadScenario;
        }
        // Line by line, so that the trace can be followed while the session runs.
        std::setvbuf(trace, nullptr, _IOLBF, 0);
    }

    StopSignals signals;
    int result = exitPassed;
    {
        PlaySession session(scenario, window, virtualPad, recording, trace, loader);
        result = session.play();
    }
    if (trace != nullptr && std::fclose(trace) != 0) {
        std::fprintf(stderr, "valtrane-sim: cannot write the trace %s\n", options.tracePath.c_str());
        if (result == exitPassed) result = exitBadScenario;
    }
    if (!recording.close(error)) {
        std::fprintf(stderr, "valtrane-sim: %s\n", error.c_str());
        if (result == exitPassed) result = exitBadScenario;
    }
    return result;
}

}  // namespace sim
