// The game's own screens (pause menu, loading screen, warning boxes, fades,
// cutscenes, the character switch) and the player's state (playing, wasted,
// busted), the natives that report them, and what a switch or a respawn does
// to the player: another ped, on foot, elsewhere.
#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"

namespace sim {

namespace {

struct Place {
    float x, y, z;
};

// Where the player comes back: the hospital after wasted, the police station
// after busted, and the other character's street after a switch.
constexpr Place hospital{340.0f, -580.0f, 31.0f};
constexpr Place policeStation{440.0f, -980.0f, 31.0f};
constexpr Place otherCharacter{-1150.0f, -1520.0f, 31.0f};

void setFlag(GameState& state, bool GameStates::*flag, bool value, const char* which, const char* on,
             const char* off) {
    if (state.states.*flag == value) return;
    state.states.*flag = value;
    emitGameChange(state, which, value ? on : off);
}

const char* statusName(PlayerStatus status) {
    switch (status) {
        case PlayerStatus::wasted:
            return "wasted";
        case PlayerStatus::busted:
            return "busted";
        case PlayerStatus::playing:
            break;
    }
    return "playing";
}

void setStatus(GameState& state, PlayerStatus status) {
    if (state.states.player == status) return;
    state.states.player = status;
    emitGameChange(state, "player", statusName(status));
}

// The player becomes another ped: the old one keeps no seat of the player's,
// and the new one stands on foot at the given place. Its handle comes from the
// same count as vehicles', so no handle ever names two entities.
void becomeNewPed(GameState& state, const Place& place) {
    stopEntering(state);
    unseatPlayer(state);
    Ped& player = state.player;
    player.handle = state.nextVehicleHandle++;
    player.x = place.x;
    player.y = place.y;
    player.z = place.z;
    player.heading = 0.0f;
    emitGameChange(state, "player-ped", formatInt(player.handle));
}

// The vehicle natives the plugin calls on the player's vehicle; the game takes
// no other handle for them.
Vehicle* vehicleOrFault(GameState& state, NativeCall& call, const char* native) {
    const std::int32_t handle = slotInt(call, 0);
    Vehicle* vehicle = state.findVehicle(handle);
    if (vehicle == nullptr)
        state.fault(std::string(native) + " on handle " + formatInt(handle) + ", which is no vehicle");
    return vehicle;
}

}  // namespace

void emitGameChange(GameState& state, const char* which, const std::string& value) {
    state.emit("game", {{"state", which}, {"value", value}});
}

void changeEngineHealth(GameState& state, Vehicle& vehicle, float health) {
    if (health < -4000.0f) health = -4000.0f;
    if (health > 1000.0f) health = 1000.0f;
    if (vehicle.engineHealth == health) return;
    const bool wasDriveable = vehicle.driveable();
    vehicle.engineHealth = health;
    emitVehicleChange(state, vehicle, "engine-health", formatFloat(health));
    if (vehicle.driveable() != wasDriveable)
        emitVehicleChange(state, vehicle, "driveable", formatFlag(vehicle.driveable()));
}

void Game::setPauseMenu(bool open) {
    setFlag(*state_, &GameStates::pauseMenu, open, "pause-menu", "open", "close");
}
void Game::setLoadingScreen(bool on) {
    setFlag(*state_, &GameStates::loadingScreen, on, "loading-screen", "on", "off");
}
void Game::setWarningMessage(bool on) {
    setFlag(*state_, &GameStates::warningMessage, on, "warning-message", "on", "off");
}
void Game::setFadedOut(bool out) { setFlag(*state_, &GameStates::fadedOut, out, "fade", "out", "in"); }
// The game's scripts flush the feed's queue as a cutscene or the switch starts.
void Game::setCutscene(bool playing) {
    if (playing && !state_->states.cutscene) flushFeed(*state_);
    setFlag(*state_, &GameStates::cutscene, playing, "cutscene", "start", "end");
}
void Game::startSwitch() {
    if (!state_->states.switching) flushFeed(*state_);
    setFlag(*state_, &GameStates::switching, true, "switch", "start", "end");
}

void Game::endSwitch() {
    if (!state_->states.switching) return;
    setFlag(*state_, &GameStates::switching, false, "switch", "start", "end");
    becomeNewPed(*state_, otherCharacter);
}

void Game::playerWasted() { setStatus(*state_, PlayerStatus::wasted); }
void Game::playerBusted() { setStatus(*state_, PlayerStatus::busted); }

void Game::respawn() {
    const PlayerStatus status = state_->states.player;
    if (status == PlayerStatus::playing) return;
    setStatus(*state_, PlayerStatus::playing);
    becomeNewPed(*state_, status == PlayerStatus::wasted ? hospital : policeStation);
}

const GameStates& Game::states() const { return state_->states; }
const GameStates& Game::lastFrameStates() const { return state_->lastFrameStates; }

void Game::setEngineHealth(float health) {
    if (Vehicle* vehicle = state_->playerVehicle()) changeEngineHealth(*state_, *vehicle, health);
}

void Game::drownVehicle() {
    Vehicle* vehicle = state_->playerVehicle();
    if (vehicle == nullptr || vehicle->sunk) return;
    const bool wasDriveable = vehicle->driveable();
    vehicle->sunk = true;
    if (wasDriveable) emitVehicleChange(*state_, *vehicle, "driveable", "0");
}

void answerIsLoadingScreenActive(GameState& state, NativeCall& call) {
    answerBool(call, state.states.loadingScreen);
}
void answerIsPauseMenuActive(GameState& state, NativeCall& call) { answerBool(call, state.states.pauseMenu); }
void answerIsWarningMessageActive(GameState& state, NativeCall& call) {
    answerBool(call, state.states.warningMessage);
}
void answerIsScreenFadedIn(GameState& state, NativeCall& call) { answerBool(call, !state.states.fadedOut); }
void answerIsCutsceneActive(GameState& state, NativeCall& call) { answerBool(call, state.states.cutscene); }
void answerIsPlayerSwitchInProgress(GameState& state, NativeCall& call) {
    answerBool(call, state.states.switching);
}
void answerPlayerId(GameState&, NativeCall& call) { answerInt(call, Game::playerIndex); }

// In a game of one player the only player there is to ask about is the one
// PLAYER_ID names; a ped handle in its place is a script's mistake.
void answerIsPlayerPlaying(GameState& state, NativeCall& call) {
    const std::int32_t player = slotInt(call, 0);
    if (player != Game::playerIndex) {
        state.fault("isPlayerPlaying asks about player " + formatInt(player) + ", not the player's id " +
                    formatInt(Game::playerIndex));
    }
    answerBool(call, state.states.player == PlayerStatus::playing);
}

// Dents only; the engine and the tank keep their health.
void answerSetVehicleDeformationFixed(GameState& state, NativeCall& call) {
    Vehicle* vehicle = vehicleOrFault(state, call, "setVehicleDeformationFixed");
    if (vehicle == nullptr || !vehicle->damaged) return;
    vehicle->damaged = false;
    emitVehicleChange(state, *vehicle, "damaged", "0");
}

void answerSetVehicleEngineHealth(GameState& state, NativeCall& call) {
    Vehicle* vehicle = vehicleOrFault(state, call, "setVehicleEngineHealth");
    if (vehicle != nullptr) changeEngineHealth(state, *vehicle, slotFloat(call, 1));
}

void answerSetVehiclePetrolTankHealth(GameState& state, NativeCall& call) {
    Vehicle* vehicle = vehicleOrFault(state, call, "setVehiclePetrolTankHealth");
    if (vehicle == nullptr) return;
    float health = slotFloat(call, 1);
    if (health < -4000.0f) health = -4000.0f;
    if (health > 1000.0f) health = 1000.0f;
    vehicle->petrolTankHealth = health;
}

// The game's scripts always ask without the on-fire check, and this world has
// no fire: the flag changes nothing.
void answerIsVehicleDriveable(GameState& state, NativeCall& call) {
    const Vehicle* vehicle = vehicleOrFault(state, call, "isVehicleDriveable");
    answerBool(call, vehicle != nullptr && vehicle->driveable());
}

}  // namespace sim
