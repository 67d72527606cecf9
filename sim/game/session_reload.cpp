// The game's reloads. Loading a save ends the session: its entities go but
// the player's ped, and every script thread with what it held (scaleform
// movies, model requests); Script Hook V then starts its scripts again. A
// handle of the ended session means nothing in the new one, or names what
// another script now holds: a native given one is a fault.
#include <string>

#include "sim/game/game.h"
#include "sim/game/game_state.h"

namespace sim {

void freeScriptHandles(GameState& state) {
    for (ScaleformMovie& movie : state.movies) {
        if (!movie.held) continue;
        movie.held = false;
        movie.ofEndedSession = true;
        state.emit("scaleform", {{"movie", movie.name}, {"state", "freed"}});
    }
    for (auto& [model, status] : state.modelStatus) {
        if (!status.requested) continue;
        status.requested = false;
        status.requestEnded = true;
        state.emit("model", {{"model", modelLabel(state, model)}, {"state", "freed"}});
    }
}

void advanceReload(GameState& state) {
    if (state.reloadFramesLeft == 0 || --state.reloadFramesLeft != 0) return;
    state.states.loadingScreen = false;
    emitGameChange(state, "loading-screen", "off");
}

bool namesEndedEntity(GameState& state, const NativeCall& call, const NativeInfo& info) {
    for (std::uint32_t index = 0; info.arguments[index] != '\0'; ++index) {
        if (info.arguments[index] != 'h') continue;
        const auto handle = static_cast<std::int32_t>(call.slots[index]);
        if (state.endedEntities.count(handle) == 0) continue;
        state.fault(std::string(info.name) + " slot " + std::to_string(index + 1) + ": " +
                    std::to_string(handle) + ", a handle from before the reload");
        return true;
    }
    return false;
}

void Game::loadSave(Runtime::ReplacedLifeOrder order) {
    GameState& state = *state_;
    if (!state.states.loadingScreen) {
        state.states.loadingScreen = true;
        emitGameChange(state, "loading-screen", "on");
    }
    state.reloadFramesLeft = reloadLoadingFrames;
    stopEntering(state);
    unseatPlayer(state);
    for (const Vehicle& vehicle : state.vehicles) state.endedEntities.insert(vehicle.handle);
    state.vehicles.clear();
    freeScriptHandles(state);
    emitGameChange(state, "session", "reloaded");
    state.runtime.restartScript(order);
}

void Game::endScriptThread() { freeScriptHandles(*state_); }

}  // namespace sim
