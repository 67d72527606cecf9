// Models: the game's name hash, which models its image holds and which of them
// are vehicles, and streaming. A requested model loads a settable number of
// frames later; once loaded it stays resident (releasing it only ends the
// script's claim on it), so a later request finds it loaded at once. As in
// the game, a model may also never load (its streaming memory held by other
// scripts' assets) or be dropped by the game mid-load (another script released
// it): a script that asked once then waits for nothing.
#include <cctype>

#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"

namespace sim {

std::uint32_t Game::hashName(const std::string& name) {
    std::uint32_t hash = 0;
    for (const char c : name) {
        hash += static_cast<std::uint32_t>(std::tolower(static_cast<unsigned char>(c)));
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

void seedModels(GameState& state) {
    // A few vehicles, and models of other kinds, so that "in the image but not
    // a vehicle" can be asked about.
    for (const char* name : {"FUTO", "KURUMA", "ADDER", "BLISTA", "SULTAN", "PANTO"}) {
        state.models[Game::hashName(name)] = ModelInfo{name, true, true};
    }
    for (const char* name : {"A_M_Y_SKATER_01", "PROP_BIN_01A"}) {
        state.models[Game::hashName(name)] = ModelInfo{name, false, true};
    }
}

namespace {

const ModelInfo* imageModel(const GameState& state, std::uint32_t model) {
    const auto found = state.models.find(model);
    return found != state.models.end() && found->second.inImage ? &found->second : nullptr;
}

void finishLoad(GameState& state, std::uint32_t model, ModelStatus& status) {
    status.loaded = true;
    status.framesLeft = 0;
    state.emit("model", {{"model", modelLabel(state, model)}, {"state", "loaded"}});
}

}  // namespace

void advanceModelLoads(GameState& state) {
    for (auto& [model, status] : state.modelStatus) {
        if (status.loaded || status.framesLeft == 0) continue;
        if (--status.framesLeft == 0) finishLoad(state, model, status);
    }
}

void answerHashKey(GameState&, NativeCall& call) {
    answerInt(call, static_cast<std::int32_t>(Game::hashName(slotText(call, 0))));
}

void answerIsModelInImage(GameState& state, NativeCall& call) {
    answerBool(call, imageModel(state, slotUnsigned(call, 0)) != nullptr);
}

void answerIsModelAVehicle(GameState& state, NativeCall& call) {
    const ModelInfo* info = imageModel(state, slotUnsigned(call, 0));
    answerBool(call, info != nullptr && info->vehicle);
}

void answerRequestModel(GameState& state, NativeCall& call) {
    const std::uint32_t model = slotUnsigned(call, 0);
    if (imageModel(state, model) == nullptr) return;  // nothing to stream
    ModelStatus& status = state.modelStatus[model];
    status.requestEnded = false;
    if (!status.requested) {
        status.requested = true;
        state.emit("model", {{"model", modelLabel(state, model)}, {"state", "requested"}});
    }
    if (status.loaded || status.framesLeft > 0) return;  // resident, or already on its way
    if (state.models[model].neverLoads) return;
    if (state.modelLoadFrames == 0) {
        finishLoad(state, model, status);
    } else {
        status.framesLeft = state.modelLoadFrames;
    }
}

void dropModelStreaming(GameState& state, std::uint32_t model) {
    const auto found = state.modelStatus.find(model);
    if (found == state.modelStatus.end()) return;
    ModelStatus& status = found->second;
    if (!status.requested && !status.loaded && status.framesLeft == 0) return;
    status.requested = false;
    status.loaded = false;
    status.framesLeft = 0;
    state.emit("model", {{"model", modelLabel(state, model)}, {"state", "dropped"}});
}

void answerHasModelLoaded(GameState& state, NativeCall& call) {
    const auto found = state.modelStatus.find(slotUnsigned(call, 0));
    const bool loaded = found != state.modelStatus.end() && found->second.loaded;
    answerBool(call, loaded);
    state.modelAskedThisFrame = true;
    if (loaded) {
        state.waitingForModel = false;
    } else if (!state.waitingForModel) {
        state.waitingForModel = true;
        state.modelWaitStart = state.runtime.tick();
    }
}

// A frame that asked for no model ends any wait.
void modelFrameEnded(GameState& state) {
    if (!state.modelAskedThisFrame) state.waitingForModel = false;
    state.modelAskedThisFrame = false;
}

std::uint32_t Game::modelWaitMs() const {
    return state_->waitingForModel ? state_->runtime.tick() - state_->modelWaitStart : 0;
}

void Game::clockWasSet() {
    if (state_->waitingForModel) state_->modelWaitStart = state_->runtime.tick();
}

void answerReleaseModel(GameState& state, NativeCall& call) {
    const std::uint32_t model = slotUnsigned(call, 0);
    const auto found = state.modelStatus.find(model);
    if (found != state.modelStatus.end() && found->second.requestEnded) {
        state.fault("releaseModel " + modelLabel(state, model) +
                    ": a request from before the reload, which ended it");
        return;
    }
    if (found == state.modelStatus.end() || !found->second.requested) return;
    found->second.requested = false;
    state.emit("model", {{"model", modelLabel(state, model)}, {"state", "released"}});
}

}  // namespace sim
