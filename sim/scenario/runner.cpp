#include "sim/scenario/runner.h"

#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "sim/host/local_app_data.h"
#include "sim/common/scratch_folder.h"
#include "sim/game/game.h"
#include "sim/host/sim_runtime.h"
#include "sim/scenario/menu_view.h"
#include "sim/scenario/native_format.h"
#include "sim/scenario/trace.h"
#include "sim/scenario/vehicle_fields.h"
#include "sim/scenario/world_view.h"

namespace sim {

namespace {

class ScenarioRun {
public:
    ScenarioRun(const Scenario& scenario, const RunOptions& options, const PluginLoader& loader,
                std::FILE* out, std::FILE* err)
        : scenario_(scenario),
          options_(options),
          loader_(loader),
          out_(out),
          err_(err),
          trace_(out, options.jsonl),
          game_(runtime_) {
        game_.setEventObserver([this](const TraceEvent& event) { emit(event); });
        runtime_.setEventObserver([this](const TraceEvent& event) { emit(event); });
        runtime_.setKeyMessageObserver([this](const KeyMessage& message) { emitKey(message); });
        runtime_.recordCalls = false;
        runtime_.setResponder([this](NativeCall& call) {
            game_.answer(call);
            if (options_.natives) emitNative(call);
        });
    }

    int run() {
        const int result = playCommands();
        return result == exitPassed ? end() : result;
    }

    // The scenario's own commands. A failure ends the run.
    int playCommands() {
        for (const Command& command : scenario_.commands) {
            const int result = step(command);
            if (result != exitPassed) return result;
        }
        return exitPassed;
    }

    // One command, as a line of the file: what it needs started first, and
    // the run ended when it fails.
    int step(const Command& command) {
        line_ = command.line;
        if (command.op != Op::IniEdit) editingIni_ = false;
        if (!started_ && startsTheRun(command.op) && !start()) return exitFailed;
        const int result = execute(command);
        if (result != exitPassed) return finish(result);
        if (!checkFaults()) return finish(exitFailed);
        return exitPassed;
    }

    // A key event from a window: as `press`, `repeat` or `release`, with the
    // details the window system gives.
    int stepKey(const KeyStroke& stroke) {
        if (!started_ && !start()) return exitFailed;
        sendKey(stroke);
        return exitPassed;
    }

    // The end of the file: the platform unloads the plugin.
    int end() {
        if (!started_ && !start()) return exitFailed;
        return finish(exitPassed);
    }

    WorldView world() { return viewWorld(game_, runtime_); }
    const Game& game() const { return game_; }

private:
    // Set-up is over: the plugin's folder gets its Valtrane.ini and the
    // platform loads the library.
    bool start() {
        started_ = true;
        std::string error;
        const bool recording = !options_.recordTo.empty();
        const bool ready =
            folder_.create("valtrane-sim-", error) &&
            (!(hasIni_ || recording) || folder_.writeFile("Valtrane.ini", playersIni(ini_), error)) &&
            folder_.enter(error) && loader_.load(error);
        if (recording) pointLocalAppData(folder_.path() / "appdata");
        if (!ready) std::fprintf(err_, "valtrane-sim: %s\n", error.c_str());
        return ready;
    }

    // The file as the player's: with recording switched on when the run
    // keeps one.
    std::string playersIni(const std::string& ini) const {
        if (options_.recordTo.empty()) return ini;
        return ini + (ini.empty() || ini.back() == '\n' ? "" : "\n") + "[Recording]\nrecord=1\n";
    }

    int finish(int result) {
        if (started_) {
            loader_.unload();
            std::string error;
            folder_.leave(error);
            if (!options_.recordTo.empty() && !keepRecordings() && result == exitPassed) result = exitFailed;
        }
        if (result == exitPassed && !checkFaults()) return exitFailed;
        return result;
    }

    // The plugin's recordings, oldest first, as recordTo, NAME-2.vrec...
    bool keepRecordings() {
        namespace fs = std::filesystem;
        const std::vector<fs::path> made = recordingsUnder(folder_.path() / "appdata");
        if (made.empty()) {
            std::fprintf(err_, "valtrane-sim: --record: the plugin wrote no recording\n");
            return false;
        }
        const fs::path target(options_.recordTo);
        for (std::size_t i = 0; i < made.size(); ++i) {
            fs::path to = target;
            if (i > 0) {
                to = target.parent_path() /
                     (target.stem().string() + "-" + std::to_string(i + 1) + target.extension().string());
            }
            std::error_code code;
            fs::copy_file(made[i], to, fs::copy_options::overwrite_existing, code);
            if (code) {
                std::fprintf(err_, "valtrane-sim: --record: cannot write %s: %s\n", to.string().c_str(),
                             code.message().c_str());
                return false;
            }
        }
        return true;
    }

    void emit(const TraceEvent& event) {
        if (out_ != nullptr) trace_.write(event);
        if (options_.traceObserver) options_.traceObserver(event);
    }

    void emitNative(const NativeCall& call) {
        TraceEvent event{runtime_.tick(), runtime_.frame(), "native", {}};
        describeNativeCall(call, event.fields);
        emit(event);
    }

    bool checkFaults() {
        const auto& faults = runtime_.faults();
        if (faults.empty()) return true;
        for (const std::string& fault : faults) {
            std::fprintf(err_, "%s:%d: fault: %s\n", scenario_.path.c_str(), line_, fault.c_str());
        }
        return false;
    }

    void emitKey(const KeyMessage& message) {
        emit({runtime_.tick(),
              runtime_.frame(),
              "key",
              {{"key", virtualKeyName(message.code)},
               {"action", message.released ? "release" : (message.repeat ? "repeat" : "press")}}});
    }

    void sendKey(const PhysicalKey* key, KeyAction action) { sendKey(KeyStroke{key, action}); }

    void sendKey(const KeyStroke& stroke) {
        if (stroke.key == nullptr) return;
        Keyboard& keyboard = runtime_.keyboard();
        switch (stroke.action) {
            case KeyAction::press:
                keyboard.press(*stroke.key);
                break;
            case KeyAction::repeat:
                keyboard.repeat(*stroke.key);
                break;
            case KeyAction::release:
                keyboard.release(*stroke.key);
                break;
        }
    }

    // A pad sends one event a change; its buttons do not repeat.
    void sendPad(PadButton button, bool released) {
        emit({runtime_.tick(),
              runtime_.frame(),
              "pad",
              {{"button", padButtonName(button)}, {"action", released ? "release" : "press"}}});
        if (released) {
            game_.padRelease(button);
        } else {
            game_.padPress(button);
        }
    }

    void frame() {
        runtime_.runFrame();
        // Read in place: a frame that changes nothing copies no caption.
        const FrameDrawing& drawing = game_.lastFrame();
        const bool open = menuDrawn(drawing);
        const std::string& selected = selectedCaption(drawing);
        if (open && !menu_.open) {
            emit({runtime_.tick(), runtime_.frame(), "menu", {{"shown", selected}}});
        } else if (!open && menu_.open) {
            emit({runtime_.tick(), runtime_.frame(), "menu", {{"hidden", ""}}});
        } else if (open && selected != menu_.selected) {
            emit({runtime_.tick(), runtime_.frame(), "menu", {{"selected", selected}}});
        }
        if (open && lastSelected_ != selected) lastSelected_ = selected;
        menu_.open = open;
        if (menu_.selected != selected) menu_.selected = selected;
        if (options_.afterFrame) options_.afterFrame();
    }

    void framesFor(std::uint32_t ms) {
        const std::uint32_t start = runtime_.tick();
        do {
            frame();
        } while (static_cast<std::uint32_t>(runtime_.tick() - start) < ms && runtime_.frameMs() > 0);
    }

    int fail(const std::string& expected, const std::string& actual) {
        std::fprintf(err_, "%s:%d: expected %s, got %s\n", scenario_.path.c_str(), line_, expected.c_str(),
                     actual.c_str());
        return exitFailed;
    }

    // Script Hook V's developer reload (Ctrl+R twice): the library's detach,
    // which must leave nothing registered, the library freed and loaded
    // again. The script's thread ends with it, and what it held goes.
    int devReload() {
        game_.endScriptThread();
        loader_.unload();
        if (runtime_.script() != nullptr) runtime_.fault("the library's detach left its script registered");
        if (runtime_.keyboardHandler() != nullptr) {
            runtime_.fault("the library's detach left its keyboard handler registered");
        }
        std::string error;
        if (loader_.load(error)) return exitPassed;
        std::fprintf(err_, "valtrane-sim: %s\n", error.c_str());
        return exitFailed;
    }

    // The player edits Valtrane.ini while the game runs: consecutive ini-edit
    // lines are the new file, written at once.
    int editIni(const std::string& line) {
        if (!editingIni_) editedIni_.clear();
        editingIni_ = true;
        editedIni_ += line + "\n";
        std::string error;
        if (folder_.writeFile("Valtrane.ini", playersIni(editedIni_), error)) {
            emit({runtime_.tick(), runtime_.frame(), "file", {{"what", "edited Valtrane.ini: " + line}}});
            return exitPassed;
        }
        std::fprintf(err_, "valtrane-sim: %s\n", error.c_str());
        return exitFailed;
    }

    int execute(const Command& c) {
        switch (c.op) {
            case Op::Screen:
                game_.setScreen(static_cast<std::int32_t>(c.numbers[0]),
                                static_cast<std::int32_t>(c.numbers[1]));
                return exitPassed;
            case Op::FrameMs:
                runtime_.setFrameMs(static_cast<std::uint32_t>(c.numbers[0]));
                return exitPassed;
            case Op::Tick:
                runtime_.setTick(static_cast<std::uint32_t>(c.numbers[0]));
                return exitPassed;
            case Op::OnFoot:
                game_.leaveVehicle();
                return exitPassed;
            case Op::InVehicle:
            case Op::EnterVehicle:
                game_.enterNewVehicle(c.text);
                return exitPassed;
            case Op::LeaveVehicle:
                game_.leaveVehicle();
                return exitPassed;
            case Op::Damage:
                game_.damageVehicle();
                return exitPassed;
            case Op::EngineHealth:
                game_.setEngineHealth(static_cast<float>(c.numbers[0]));
                return exitPassed;
            case Op::Drown:
                game_.drownVehicle();
                return exitPassed;
            case Op::PauseMenu:
                game_.setPauseMenu(c.flag);
                return exitPassed;
            case Op::LoadingScreen:
                game_.setLoadingScreen(c.flag);
                return exitPassed;
            case Op::WarningMessage:
                game_.setWarningMessage(c.flag);
                return exitPassed;
            case Op::Fade:
                game_.setFadedOut(c.flag);
                return exitPassed;
            case Op::Cutscene:
                game_.setCutscene(c.flag);
                return exitPassed;
            case Op::Switch:
                if (c.flag) {
                    game_.startSwitch();
                } else {
                    game_.endSwitch();
                }
                return exitPassed;
            case Op::Wasted:
                game_.playerWasted();
                return exitPassed;
            case Op::Busted:
                game_.playerBusted();
                return exitPassed;
            case Op::Respawn:
                game_.respawn();
                return exitPassed;
            case Op::Ini:
                hasIni_ = true;
                ini_ += c.text + "\n";
                return exitPassed;
            case Op::IniFile: {
                std::ifstream file(c.text, std::ios::binary);
                std::ostringstream text;
                text << file.rdbuf();
                hasIni_ = true;
                ini_ += text.str();
                return exitPassed;
            }
            case Op::ModelLoadFrames:
                game_.setModelLoadFrames(static_cast<std::uint32_t>(c.numbers[0]));
                return exitPassed;
            case Op::ScaleformLoadFrames:
                game_.setScaleformLoadFrames(static_cast<std::uint32_t>(c.numbers[0]));
                return exitPassed;
            case Op::MissingModel:
                game_.setMissingModel(c.text);
                return exitPassed;
            case Op::ModelNeverLoads:
                game_.setModelNeverLoads(c.text);
                return exitPassed;
            case Op::DropModel:
                game_.dropModel(c.text);
                return exitPassed;
            case Op::Feed:
                game_.setFeedPaused(c.flag);
                return exitPassed;
            case Op::VehicleLimit:
                game_.setVehicleLimit(static_cast<std::uint32_t>(c.numbers[0]));
                return exitPassed;
            case Op::KeyRepeat:
                runtime_.keyboard().setAutoRepeat(true, static_cast<std::uint32_t>(c.numbers[0]),
                                                  static_cast<std::uint32_t>(c.numbers[1]));
                return exitPassed;
            case Op::KeyRepeatOff:
                runtime_.keyboard().setAutoRepeat(false);
                return exitPassed;
            case Op::NumLock:
                runtime_.keyboard().setNumLock(c.flag);
                return exitPassed;
            case Op::Press:
                sendKey(c.key, KeyAction::press);
                return exitPassed;
            case Op::Release:
                sendKey(c.key, KeyAction::release);
                return exitPassed;
            case Op::Repeat:
                sendKey(c.key, KeyAction::repeat);
                return exitPassed;
            case Op::Tap:
                sendKey(c.key, KeyAction::press);
                frame();
                sendKey(c.key, KeyAction::release);
                return exitPassed;
            case Op::Hold:
                sendKey(c.key, KeyAction::press);
                framesFor(static_cast<std::uint32_t>(c.numbers[0]));
                sendKey(c.key, KeyAction::release);
                return exitPassed;
            case Op::PadPress:
                sendPad(c.button, false);
                return exitPassed;
            case Op::PadRelease:
                sendPad(c.button, true);
                return exitPassed;
            case Op::PadTap:
                sendPad(c.button, false);
                frame();
                sendPad(c.button, true);
                return exitPassed;
            case Op::PadHold:
                sendPad(c.button, false);
                framesFor(static_cast<std::uint32_t>(c.numbers[0]));
                sendPad(c.button, true);
                return exitPassed;
            case Op::Wait:
                if (c.numbers[0] > 0) framesFor(static_cast<std::uint32_t>(c.numbers[0]));
                return exitPassed;
            case Op::Frames:
                for (std::int64_t i = 0; i < c.numbers[0]; ++i) frame();
                return exitPassed;
            case Op::Screenshot:
                return screenshot(c.text);
            case Op::Focus:
                runtime_.keyboard().setFocus(!c.flag);
                emit({runtime_.tick(), runtime_.frame(), "focus", {{"state", c.flag ? "lost" : "back"}}});
                return exitPassed;
            default:
                return check(c);
        }
    }

    int screenshot(const std::string& name) {
        if (options_.pngDir.empty() || !options_.screenshot) return exitPassed;
        const std::string path = options_.pngDir + "/" + name + ".png";
        std::string error;
        if (!options_.screenshot(game_, world(), path, error)) {
            std::fprintf(err_, "%s:%d: screenshot: %s\n", scenario_.path.c_str(), line_, error.c_str());
            return exitFailed;
        }
        emit({runtime_.tick(), runtime_.frame(), "screenshot", {{"file", name + ".png"}}});
        return exitPassed;
    }

    int check(const Command& c) {
        const auto& notes = game_.notifications();
        switch (c.op) {
            case Op::ExpectNotify: {
                const std::string expected = "notification \"" + c.text + "\"";
                if (notesChecked_ >= notes.size()) return fail(expected, "no further notification");
                const std::string& actual = notes[notesChecked_++];
                const bool prefix = !c.text.empty() && c.text.back() == '*';
                const std::string want = prefix ? c.text.substr(0, c.text.size() - 1) : c.text;
                const bool match = prefix ? actual.compare(0, want.size(), want) == 0 : actual == want;
                return match ? exitPassed : fail(expected, "\"" + actual + "\"");
            }
            case Op::ExpectNoNotify:
                if (notesChecked_ < notes.size()) {
                    return fail("no unchecked notification", "\"" + notes[notesChecked_] + "\"");
                }
                return exitPassed;
            case Op::ExpectMenu:
                if (menu_.open != c.flag) {
                    return fail(std::string("menu ") + (c.flag ? "open" : "closed"),
                                std::string("menu ") + (menu_.open ? "open" : "closed"));
                }
                return exitPassed;
            case Op::ExpectSelected:
                if (lastSelected_ != c.text) {
                    return fail("selected \"" + c.text + "\"",
                                lastSelected_.empty() ? "no menu drawn" : "\"" + lastSelected_ + "\"");
                }
                return exitPassed;
            case Op::ExpectVehicle: {
                const Vehicle* v = game_.playerVehicle();
                if (v == nullptr) return fail("vehicle " + c.text + " " + c.value, "the player on foot");
                const VehicleField& field = *findVehicleField(c.text);
                const std::string actual = field.read(*v, game_.player().handle);
                if (!field.matches(actual, c.value)) return fail("vehicle " + c.text + " " + c.value, actual);
                return exitPassed;
            }
            case Op::ExpectOnFoot:
                if (game_.playerVehicle() != nullptr) return fail("on-foot", "in-vehicle");
                return exitPassed;
            case Op::ExpectInVehicle:
                if (game_.playerVehicle() == nullptr) return fail("in-vehicle", "on-foot");
                return exitPassed;
            case Op::ExpectPosition: {
                const Ped& p = game_.player();
                const float actual[3] = {p.x, p.y, p.z};
                bool close = true;
                for (int i = 0; i < 3; ++i) close = close && std::fabs(actual[i] - c.position[i]) <= 0.01f;
                if (!close) {
                    return fail("position " + formatPosition(c.position[0], c.position[1], c.position[2]),
                                formatPosition(p.x, p.y, p.z));
                }
                return exitPassed;
            }
            case Op::GameReload:
                game_.loadSave(reloadOrder_);
                return exitPassed;
            case Op::ReloadOrder:
                reloadOrder_ = c.flag ? Runtime::ReplacedLifeOrder::beforeNewLife
                                      : Runtime::ReplacedLifeOrder::afterNewLife;
                return exitPassed;
            case Op::DevReload:
                return devReload();
            case Op::IniEdit:
                return editIni(c.text);
            case Op::ExpectVehicles: {
                const auto count = static_cast<std::int64_t>(game_.vehicles().size());
                if (count != c.numbers[0]) {
                    return fail(std::to_string(c.numbers[0]) + " vehicles", std::to_string(count));
                }
                return exitPassed;
            }
            default:
                return exitPassed;
        }
    }

    const Scenario& scenario_;
    const RunOptions& options_;
    const PluginLoader& loader_;
    std::FILE* out_;
    std::FILE* err_;
    Trace trace_;
    Runtime runtime_;
    Game game_;
    ScratchFolder folder_;

    int line_ = 0;
    bool started_ = false;
    bool hasIni_ = false;
    std::string ini_;
    bool editingIni_ = false;  // the last command was an ini-edit
    std::string editedIni_;
    Runtime::ReplacedLifeOrder reloadOrder_ = Runtime::ReplacedLifeOrder::afterNewLife;
    std::size_t notesChecked_ = 0;
    MenuView menu_;
    std::string lastSelected_;
};

}  // namespace

int runScenario(const Scenario& scenario, const RunOptions& options, const PluginLoader& loader,
                std::FILE* out, std::FILE* err) {
    ScenarioRun run(scenario, options, loader, out, err);
    return run.run();
}

class ScenarioSession::Run : public ScenarioRun {
    using ScenarioRun::ScenarioRun;
};

ScenarioSession::ScenarioSession(const Scenario& scenario, const RunOptions& options,
                                 const PluginLoader& loader, std::FILE* out, std::FILE* err)
    : run_(std::make_unique<Run>(scenario, options, loader, out, err)) {}

ScenarioSession::~ScenarioSession() = default;

int ScenarioSession::playScenario() { return run_->playCommands(); }
int ScenarioSession::step(const Command& command) { return run_->step(command); }
int ScenarioSession::key(const KeyStroke& stroke) { return run_->stepKey(stroke); }
int ScenarioSession::end() { return run_->end(); }
WorldView ScenarioSession::world() { return run_->world(); }
const Game& ScenarioSession::game() const { return run_->game(); }

}  // namespace sim
