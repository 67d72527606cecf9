#include "tests/fuzz/scenario_seeds.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "sim/host/sim_runtime.h"

namespace scenario_seeds {

namespace {

using scenario_input::Action;
using scenario_input::Kind;
using sim::Op;

std::uint32_t clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<std::uint32_t>(std::min(std::max(value, low), high));
}

std::uint32_t modelIndex(const std::string& name) {
    for (std::size_t i = 0; i < scenario_input::modelCount; ++i) {
        if (name == scenario_input::models[i]) return static_cast<std::uint32_t>(i);
    }
    return 0;
}

bool knownModel(const std::string& name) {
    return std::find(scenario_input::models, scenario_input::models + scenario_input::modelCount, name) !=
           scenario_input::models + scenario_input::modelCount;
}

using GSC = scenario_input::GameStateChange;

class Converter {
public:
    Converter(std::uint32_t startTick, std::uint32_t frameMs) : tick_(startTick), frameMs_(frameMs) {}

    scenario_input::Input convert(const sim::Scenario& scenario) {
        for (const sim::Command& command : scenario.commands) apply(command);
        return std::move(input_);
    }

private:
    void apply(const sim::Command& c) {
        const auto number = [&c](std::size_t i) { return c.numbers.at(i); };
        switch (c.op) {
            case Op::Screen: {
                Action action{Kind::screen};
                action.number = clamp(number(0), 1, 16384);
                action.height = clamp(number(1), 1, 16384);
                add(action);
                break;
            }
            case Op::FrameMs:
                frameMs_ = clamp(number(0), 1, 100);
                break;
            case Op::Tick:
                if (number(0) >= 0xFFFF0000) {
                    Action action{Kind::wrapClock};
                    action.tick = static_cast<std::uint32_t>(number(0));
                    add(action);
                    tick_ = action.tick;
                }
                break;
            case Op::OnFoot:
            case Op::LeaveVehicle:
                add(Action{Kind::leaveVehicle});
                break;
            case Op::InVehicle:
            case Op::EnterVehicle: {
                Action action{Kind::enterVehicle};
                action.model = modelIndex(c.text);
                add(action);
                break;
            }
            case Op::Damage:
                add(Action{Kind::damage});
                break;
            case Op::EngineHealth: {
                Action action{Kind::engineHealth};
                action.health = static_cast<std::int32_t>(number(0));
                add(action);
                break;
            }
            case Op::Drown:
                gameState(scenario_input::GameStateChange::drown);
                break;
            case Op::PauseMenu:
                gameState(c.flag ? GSC::pauseMenuOpen : GSC::pauseMenuClose);
                break;
            case Op::LoadingScreen:
                gameState(c.flag ? GSC::loadingScreenOn : GSC::loadingScreenOff);
                break;
            case Op::WarningMessage:
                gameState(c.flag ? GSC::warningMessageOn : GSC::warningMessageOff);
                break;
            case Op::Fade:
                gameState(c.flag ? GSC::fadeOut : GSC::fadeIn);
                break;
            case Op::Cutscene:
                gameState(c.flag ? GSC::cutsceneStart : GSC::cutsceneEnd);
                break;
            case Op::Switch:
                gameState(c.flag ? GSC::switchStart : GSC::switchEnd);
                break;
            case Op::Wasted:
                gameState(GSC::wasted);
                break;
            case Op::Busted:
                gameState(GSC::busted);
                break;
            case Op::Respawn:
                gameState(GSC::respawn);
                break;
            case Op::Ini:
                input_.hasIni = true;
                input_.ini += c.text + "\n";
                break;
            case Op::IniFile: {
                std::ifstream file(c.text, std::ios::binary);
                std::ostringstream text;
                text << file.rdbuf();
                input_.hasIni = true;
                input_.ini += text.str();
                break;
            }
            case Op::ModelLoadFrames: {
                Action action{Kind::modelLoadFrames};
                action.number = clamp(number(0), 0, scenario_input::maxModelLoadFrames);
                add(action);
                break;
            }
            case Op::MissingModel:
                if (knownModel(c.text)) {
                    Action action{Kind::missingModel};
                    action.model = modelIndex(c.text);
                    add(action);
                }
                break;
            case Op::ModelNeverLoads:
            case Op::DropModel:
                if (knownModel(c.text)) {
                    Action action{c.op == Op::ModelNeverLoads ? Kind::modelNeverLoads : Kind::dropModel};
                    action.model = modelIndex(c.text);
                    add(action);
                }
                break;
            case Op::Feed: {
                Action action{Kind::feed};
                action.feedPaused = c.flag;
                add(action);
                break;
            }
            case Op::VehicleLimit: {
                Action action{Kind::vehicleLimit};
                action.number = clamp(number(0), 0, 255);
                add(action);
                break;
            }
            case Op::Press:
                key(c.key, Kind::press);
                break;
            case Op::Release:
                key(c.key, Kind::release);
                break;
            case Op::Tap:
                key(c.key, Kind::press);
                frame();
                key(c.key, Kind::release);
                break;
            case Op::Hold:
                key(c.key, Kind::press);
                framesFor(static_cast<std::uint32_t>(number(0)));
                key(c.key, Kind::release);
                break;
            case Op::PadPress:
                pad(c.button, Kind::padPress);
                break;
            case Op::PadRelease:
                pad(c.button, Kind::padRelease);
                break;
            case Op::PadTap:
                pad(c.button, Kind::padPress);
                frame();
                pad(c.button, Kind::padRelease);
                break;
            case Op::PadHold:
                pad(c.button, Kind::padPress);
                framesFor(static_cast<std::uint32_t>(number(0)));
                pad(c.button, Kind::padRelease);
                break;
            case Op::Wait:
                if (number(0) > 0) framesFor(static_cast<std::uint32_t>(number(0)));
                break;
            case Op::Frames:
                for (std::int64_t i = 0; i < number(0); ++i) frame();
                break;
            case Op::ReloadOrder:
                oldLifeFirst_ = c.flag;
                break;
            case Op::GameReload:
                reload(oldLifeFirst_ ? 1 : 0);
                break;
            case Op::DevReload:
                reload(2);
                break;
            case Op::Focus: {
                Action action{Kind::focus};
                action.focused = !c.flag;
                add(action);
                break;
            }
            default:  // checks and screenshots
                break;
        }
    }

    void gameState(GSC change) {
        Action action{Kind::gameState};
        action.change = static_cast<std::uint32_t>(change);
        add(action);
    }

    void add(const Action& action) { input_.actions.push_back(action); }

    void reload(std::uint32_t which) {
        Action action{Kind::reload};
        action.reload = which;
        add(action);
    }

    // A pad button sends no repeats.
    void pad(sim::PadButton button, Kind kind) {
        Action action{kind};
        action.button = static_cast<std::uint32_t>(button);
        add(action);
    }

    // A key of the keyboard by the code that names it back (its side's for
    // Shift, Ctrl and Alt); its repeats are the simulated keyboard's.
    void key(const sim::PhysicalKey* physical, Kind kind) {
        Action action{kind};
        action.key = physical->sidedCode != 0 ? physical->sidedCode : physical->code;
        add(action);
    }

    void frame() {
        Action* last = input_.actions.empty() ? nullptr : &input_.actions.back();
        if (last != nullptr && last->kind == Kind::frames && last->frameMs == frameMs_ && last->count < 256) {
            ++last->count;
        } else {
            Action action{Kind::frames};
            action.count = 1;
            action.frameMs = frameMs_;
            add(action);
        }
        tick_ += frameMs_;
    }

    void framesFor(std::uint32_t ms) {
        const std::uint32_t start = tick_;
        do {
            frame();
        } while (tick_ - start < ms);
    }

    scenario_input::Input input_;
    std::uint32_t tick_;
    std::uint32_t frameMs_;
    bool oldLifeFirst_ = false;  // the runner's reload order until a scenario sets its own
};

}  // namespace

scenario_input::Input fromScenario(const sim::Scenario& scenario) {
    // The runtime's clock and frame time where a run starts.
    const sim::Runtime fresh;
    return Converter(fresh.tick(), fresh.frameMs()).convert(scenario);
}

bool examples(const std::string& folder, std::vector<std::pair<std::string, scenario_input::Input>>& seeds,
              std::string& error) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".scn") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        sim::Scenario scenario;
        if (!sim::loadScenario(path.string(), scenario, error)) return false;
        seeds.emplace_back(path.stem().string(), fromScenario(scenario));
    }
    return true;
}

}  // namespace scenario_seeds
