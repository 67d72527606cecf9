#include "tests/fuzz/scenario_play.h"

#include <cstdio>

#include "runtime/keyboard.h"
#include "sim/game/game.h"
#include "sim/host/sim_runtime.h"
#include "state/plugin_state.h"
#include "tests/fuzz/step_accounting.h"
#include "tests/soak/frame_invariants.h"

namespace scenario_play {

namespace {

using scenario_input::Action;
using scenario_input::Kind;

const char* const iniName = "Valtrane.ini";

bool placeIni(const scenario_input::Input& input, std::string& why) {
    if (!input.hasIni) {
        std::remove(iniName);
        return true;
    }
    std::FILE* file = std::fopen(iniName, "wb");
    const bool written =
        file != nullptr && std::fwrite(input.ini.data(), 1, input.ini.size(), file) == input.ini.size();
    if (file != nullptr && std::fclose(file) != 0) return false;
    if (!written) why = "cannot write Valtrane.ini";
    return written;
}

class Run {
public:
    explicit Run(std::uint64_t frameLimit) : game_(runtime_), steps_(game_), frameLimit_(frameLimit) {
        runtime_.recordCalls = false;
    }

    bool play(const scenario_input::Input& input, std::string& why) {
        runtime_.loadPlugin();
        for (const Action& action : input.actions) {
            if (!apply(action, why)) return false;
            if (frames_ >= frameLimit_) break;
        }
        runtime_.unloadPlugin();
        return frame_invariants::checkFrame(runtime_, game_, notificationsSeen_, why);
    }

    const std::vector<std::string>& notifications() const { return game_.notifications(); }

private:
    bool apply(const Action& action, std::string& why) {
        // A new life's first frame is checked only when nothing changed
        // since the frame before the reload: a key, a button or the game's
        // state changed after that frame may open the menu in the new life's
        // first, as in any frame. Before the reload too: the game reports a
        // button's release in the frame after it, whichever library runs
        // then, and the replaced one ran no frame in between.
        if (action.kind != Kind::frames && action.kind != Kind::reload) changedSinceFrame_ = true;
        switch (action.kind) {
            case Kind::press:
            case Kind::repeat:
            case Kind::release: {
                using frame_invariants::KeyMove;
                const KeyMove move = action.kind == Kind::press    ? KeyMove::press
                                     : action.kind == Kind::repeat ? KeyMove::repeat
                                                                   : KeyMove::release;
                frame_invariants::sendKey(runtime_, action.key, move);
                return check("after the key event", why);
            }
            case Kind::frames:
                runtime_.setFrameMs(action.frameMs);
                return runFrames(action.count, why);
            case Kind::tap:
                frame_invariants::sendKey(runtime_, action.key, frame_invariants::KeyMove::press);
                if (!check("after the key event", why) || !runFrames(action.tapFrames, why)) return false;
                frame_invariants::sendKey(runtime_, action.key, frame_invariants::KeyMove::release);
                return check("after the key event", why);
            case Kind::padTap:
                pad(action.button, false);
                if (!check("after the pad event", why) || !runFrames(action.tapFrames, why)) return false;
                pad(action.button, true);
                return check("after the pad event", why);
            case Kind::focus:
                runtime_.keyboard().setFocus(action.focused);
                return true;
            case Kind::wrapClock:
                runtime_.setTick(action.tick);
                game_.clockWasSet();
                return true;
            case Kind::enterVehicle:
                if (action.number == 0) {
                    game_.enterNewVehicle(scenario_input::models[action.model]);
                } else {
                    game_.startEnteringNewVehicle(scenario_input::models[action.model], action.number);
                }
                return true;
            case Kind::leaveVehicle:
                game_.leaveVehicle();
                return true;
            case Kind::damage:
                game_.damageVehicle();
                return true;
            case Kind::vehicleLimit:
                game_.setVehicleLimit(action.number);
                return true;
            case Kind::modelLoadFrames:
                game_.setModelLoadFrames(action.number);
                return true;
            case Kind::missingModel:
                game_.setMissingModel(scenario_input::models[action.model]);
                return true;
            case Kind::screen:
                game_.setScreen(static_cast<std::int32_t>(action.number),
                                static_cast<std::int32_t>(action.height));
                return true;
            case Kind::padPress:
                pad(action.button, false);
                return check("after the pad event", why);
            case Kind::padRelease:
                pad(action.button, true);
                return check("after the pad event", why);
            case Kind::gameState:
                changeGameState(static_cast<scenario_input::GameStateChange>(action.change));
                return true;
            case Kind::engineHealth:
                game_.setEngineHealth(static_cast<float>(action.health));
                return true;
            case Kind::reload:
                frame_invariants::reload(runtime_, game_,
                                         static_cast<frame_invariants::Reload>(action.reload));
                newLife_ = true;
                steps_.reloaded();
                return check("after the reload", why);
            case Kind::modelNeverLoads:
                game_.setModelNeverLoads(scenario_input::models[action.model]);
                return true;
            case Kind::dropModel:
                game_.dropModel(scenario_input::models[action.model]);
                return true;
            case Kind::feed:
                game_.setFeedPaused(action.feedPaused);
                return true;
        }
        return true;
    }

    bool runFrames(std::uint32_t count, std::string& why) {
        for (std::uint32_t i = 0; i < count && frames_ < frameLimit_; ++i) {
            runtime_.runFrame();
            ++frames_;
            if (newLife_ && !changedSinceFrame_ && !frame_invariants::checkNewLifeFrame(game_, why)) {
                why = "frame " + std::to_string(runtime_.frame()) + ", a new life's first: " + why;
                return false;
            }
            newLife_ = false;
            changedSinceFrame_ = false;
            if (!check("after the frame", why)) return false;
            if (!steps_.afterFrame(why)) {
                why = "frame " + std::to_string(runtime_.frame()) + ": " + why;
                return false;
            }
        }
        return true;
    }

    void pad(std::uint32_t button, bool released) {
        const auto padButton = static_cast<sim::PadButton>(button);
        if (released) {
            game_.padRelease(padButton);
        } else {
            game_.padPress(padButton);
        }
    }

    void changeGameState(scenario_input::GameStateChange change) {
        using C = scenario_input::GameStateChange;
        switch (change) {
            case C::pauseMenuOpen:
                game_.setPauseMenu(true);
                break;
            case C::pauseMenuClose:
                game_.setPauseMenu(false);
                break;
            case C::loadingScreenOn:
                game_.setLoadingScreen(true);
                break;
            case C::loadingScreenOff:
                game_.setLoadingScreen(false);
                break;
            case C::warningMessageOn:
                game_.setWarningMessage(true);
                break;
            case C::warningMessageOff:
                game_.setWarningMessage(false);
                break;
            case C::fadeOut:
                game_.setFadedOut(true);
                break;
            case C::fadeIn:
                game_.setFadedOut(false);
                break;
            case C::cutsceneStart:
                game_.setCutscene(true);
                break;
            case C::cutsceneEnd:
                game_.setCutscene(false);
                break;
            case C::switchStart:
                game_.startSwitch();
                break;
            case C::switchEnd:
                game_.endSwitch();
                break;
            case C::wasted:
                game_.playerWasted();
                break;
            case C::busted:
                game_.playerBusted();
                break;
            case C::respawn:
                game_.respawn();
                break;
            case C::drown:
                game_.drownVehicle();
                break;
        }
    }

    bool check(const char* when, std::string& why) {
        if (frame_invariants::checkFrame(runtime_, game_, notificationsSeen_, why)) return true;
        why = "frame " + std::to_string(runtime_.frame()) + ", " + when + ": " + why;
        return false;
    }

    sim::Runtime runtime_;
    sim::Game game_;
    StepAccounting steps_;
    std::uint64_t frameLimit_;
    std::size_t notificationsSeen_ = 0;
    std::uint64_t frames_ = 0;
    bool newLife_ = false;            // the next frame is a new life's first
    bool changedSinceFrame_ = false;  // an action other than a reload since the last frame ran
};

}  // namespace

bool play(const scenario_input::Input& input, std::string& why, std::vector<std::string>& notifications,
          std::uint64_t frameLimit) {
    resetToFreshLoad();
    if (!placeIni(input, why)) return false;
    Run run(frameLimit);
    const bool held = run.play(input, why);
    notifications = run.notifications();
    return held;
}

bool play(const scenario_input::Input& input, std::string& why) {
    std::vector<std::string> notifications;
    return play(input, why, notifications, maxFrames);
}

bool play(const std::uint8_t* data, std::size_t size, std::string& why) {
    return play(scenario_input::decode(data, size), why);
}

}  // namespace scenario_play
