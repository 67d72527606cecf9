// The game object: its start-up world, the frame hooks, the world changes that
// a test or scenario makes between frames, and what it shows of its state.
#include "sim/game/game.h"

#include <cmath>
#include <utility>

#include "sim/game/game_state.h"
#include "sim/game/native_answers.h"

namespace sim {

namespace {

// The player starts on foot on a street, facing north.
constexpr std::int32_t playerHandle = 0x100;
constexpr float startX = 200.0f, startY = -935.0f, startZ = 31.0f;

// The two drawings trade places each frame and keep their storage, so that a
// frame of the menu draws without allocating its lists afresh.
void clearDrawing(FrameDrawing& drawing) {
    drawing.texts.clear();
    drawing.rects.clear();
    drawing.helpStrips.clear();
}

void frameStart(GameState& state) {
    clearDrawing(state.drawing);
    advanceModelLoads(state);
    showHeldPosts(state);
    advanceScaleformLoads(state);
    advanceEntering(state);
    advanceReload(state);
    controlsFrameStarted(state);
}

void frameEnd(GameState& state) {
    textFrameEnded(state);
    modelFrameEnded(state);
    scaleformFrameEnded(state);
    std::swap(state.last, state.drawing);
    clearDrawing(state.drawing);
    controlsFrameEnded(state);
    state.lastFrameStates = state.states;
}

// A vehicle of the named model appears at the given point, on its wheels.
std::int32_t placeWorldVehicle(GameState& state, const std::string& modelName, float x, float y) {
    const std::uint32_t model = Game::hashName(modelName);
    if (state.models.find(model) == state.models.end()) {
        state.models[model] = ModelInfo{modelName, true, false};
    }
    const float z = settledHeight(x, y);
    const std::int32_t handle = placeVehicle(state, model, x, y, z, state.player.heading);
    const Vehicle& vehicle = *state.findVehicle(handle);
    state.emit("appear", {{"vehicle", formatInt(handle)},
                          {"model", vehicle.modelName},
                          {"x", formatFloat(vehicle.x)},
                          {"y", formatFloat(vehicle.y)},
                          {"z", formatFloat(vehicle.z)},
                          {"heading", formatFloat(vehicle.heading)}});
    return handle;
}

}  // namespace

Game::Game(Runtime& runtime) : state_(std::make_shared<State>(runtime)) {
    seedModels(*state_);
    Ped& player = state_->player;
    player.handle = playerHandle;
    player.x = startX;
    player.y = startY;
    player.z = startZ;
    // The hooks share the state, so they stay sound whichever of game and
    // runtime goes first.
    std::shared_ptr<State> state = state_;
    runtime.setResponder([state](NativeCall& call) { dispatchNative(*state, call); });
    runtime.setFrameHooks([state] { frameStart(*state); }, [state] { frameEnd(*state); });
    runtime.setKeyHook([state](std::uint32_t key, bool released) { noteKey(*state, key, released); });
    runtime.setScriptEndHook([state] { scaleformScriptEnded(*state); });
}

void Game::scriptEnded() { scaleformScriptEnded(*state_); }

void Game::frameStarted() { frameStart(*state_); }
void Game::frameEnded() { frameEnd(*state_); }

void Game::noteKeyEvent(std::uint32_t key, bool released) { noteKey(*state_, key, released); }
void Game::padPress(PadButton button) { noteButton(*state_, button, false); }
void Game::padRelease(PadButton button) { noteButton(*state_, button, true); }
bool Game::usingKeyboard() const { return state_->input.keyboardLast; }
bool Game::keyDown(std::uint32_t key) const { return state_->input.keysDown.count(key) != 0; }

bool Game::padDown(PadButton button) const {
    return state_->input.buttonsDown[static_cast<std::size_t>(button)];
}

namespace {

std::int32_t screenSide(std::int32_t side) {
    return side < 1 ? 1 : side > maxScreenSide ? maxScreenSide : side;
}

}  // namespace

void Game::setScreen(std::int32_t width, std::int32_t height) {
    state_->screenWidth = screenSide(width);
    state_->screenHeight = screenSide(height);
}

std::int32_t Game::enterNewVehicle(const std::string& modelName) {
    GameState& state = *state_;
    stopEntering(state);
    unseatPlayer(state);
    const std::int32_t handle = placeWorldVehicle(state, modelName, state.player.x, state.player.y);
    seatPlayer(state, *state.findVehicle(handle));
    return handle;
}

// The new vehicle stands two metres to the player's left.
std::int32_t Game::startEnteringNewVehicle(const std::string& modelName, std::uint32_t frames) {
    GameState& state = *state_;
    stopEntering(state);
    unseatPlayer(state);
    const float left = -2.0f;
    const float radians = state.player.heading * 3.14159265f / 180.0f;
    const std::int32_t handle = placeWorldVehicle(state, modelName, state.player.x + left * std::cos(radians),
                                                  state.player.y + left * std::sin(radians));
    if (frames == 0) {
        seatPlayer(state, *state.findVehicle(handle));
        return handle;
    }
    state.player.enteringVehicle = handle;
    state.enteringFramesLeft = frames;
    state.emit("ped", {{"ped", formatInt(state.player.handle)}, {"entering", formatInt(handle)}});
    return handle;
}

void Game::leaveVehicle() {
    stopEntering(*state_);
    unseatPlayer(*state_);
}

void Game::damageVehicle() {
    GameState& state = *state_;
    Vehicle* vehicle = state.playerVehicle();
    if (vehicle == nullptr || vehicle->invincible || vehicle->damaged) return;
    vehicle->damaged = true;
    emitVehicleChange(state, *vehicle, "damaged", "1");
}

void Game::setModelLoadFrames(std::uint32_t frames) { state_->modelLoadFrames = frames; }

void Game::setMissingModel(const std::string& modelName) {
    const std::uint32_t model = hashName(modelName);
    auto found = state_->models.find(model);
    if (found == state_->models.end()) {
        state_->models[model] = ModelInfo{modelName, false, false};
    } else {
        found->second.inImage = false;
    }
}

void Game::setModelNeverLoads(const std::string& modelName) {
    const std::uint32_t model = hashName(modelName);
    auto found = state_->models.find(model);
    if (found == state_->models.end()) {
        state_->models[model] = ModelInfo{modelName, false, true, true};
    } else {
        found->second.neverLoads = true;
    }
}

void Game::dropModel(const std::string& modelName) { dropModelStreaming(*state_, hashName(modelName)); }

void Game::setVehicleLimit(std::uint32_t limit) { state_->vehicleLimit = limit; }
void Game::setScaleformLoadFrames(std::uint32_t frames) { state_->scaleformLoadFrames = frames; }

std::vector<std::string> Game::heldMovies() const {
    std::vector<std::string> names;
    for (const ScaleformMovie& movie : state_->movies) {
        if (movie.held) names.push_back(movie.name);
    }
    return names;
}

Ped& Game::player() { return state_->player; }
Vehicle* Game::vehicle(std::int32_t handle) { return state_->findVehicle(handle); }
Vehicle* Game::playerVehicle() { return state_->playerVehicle(); }
const std::vector<Vehicle>& Game::vehicles() const { return state_->vehicles; }

bool Game::modelLoaded(std::uint32_t model) const {
    const auto found = state_->modelStatus.find(model);
    return found != state_->modelStatus.end() && found->second.loaded;
}

const std::vector<std::string>& Game::notifications() const { return state_->notifications; }
const std::vector<Sound>& Game::sounds() const { return state_->sounds; }
const FrameDrawing& Game::lastFrame() const { return state_->last; }
bool Game::controlsDisabledInLastFrame() const { return state_->lastFrameDisabledControls; }

namespace {
bool flagOf(const std::vector<char>& flags, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < flags.size() && flags[static_cast<std::size_t>(id)] != 0;
}
}  // namespace

bool Game::controlPressedInLastFrame(std::int32_t id) const {
    return flagOf(state_->input.frame.pressed, id);
}
bool Game::controlJustPressedInLastFrame(std::int32_t id) const {
    return flagOf(state_->input.frame.justPressed, id);
}
std::int32_t Game::screenWidth() const { return state_->screenWidth; }
std::int32_t Game::screenHeight() const { return state_->screenHeight; }

const std::vector<TraceEvent>& Game::events() const { return state_->events; }

void Game::setEventObserver(std::function<void(const TraceEvent&)> observer) {
    state_->observer = std::move(observer);
}

}  // namespace sim
