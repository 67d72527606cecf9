// The game's inner state, shared by the files that answer natives. Not part of
// the game's interface: only sim/game/*.cpp include it.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/game/control_bindings.h"
#include "sim/game/game.h"

namespace sim {

struct ModelInfo {
    std::string name;
    bool vehicle = false;
    bool inImage = true;
    bool neverLoads = false;  // a request for it never completes
};

// The streaming state of a model. A loaded model stays resident: releasing it
// only tells the game that the script no longer needs it, and the game, with
// memory to spare, keeps it (so a second request finds it loaded at once).
struct ModelStatus {
    bool requested = false;     // asked for by the script and not yet released
    bool requestEnded = false;  // a reload ended the request, and none came since
    bool loaded = false;
    std::uint32_t framesLeft = 0;  // frames until a pending load completes
};

// What the next text will look like; the game resets it after every text.
struct TextStyle {
    std::int32_t font = 0;
    float scale = 1.0f;
    Colour colour{255, 255, 255, 255};
    bool centre = false;
    std::int32_t dropShadow[5] = {};
    std::int32_t edge[5] = {};
};

enum class TextSequence { none, display, lineCount, notification, scaleformString };

// What a frame takes from the inputs at its start, by control id, and the
// controls the script disabled in it.
struct ControlFrame {
    ControlFrame() { clear(); }
    void clear() {
        const std::size_t count = gameControls().size();
        pressed.assign(count, 0);
        justPressed.assign(count, 0);
        wentUp.assign(count, 0);
        justReleased.assign(count, 0);
        disabled.assign(count, 0);  // disabling lasts one frame
        anyJustPressed = false;
        anyDisabled = false;
    }
    // wentUp: a bound input went up; justReleased: and none is down now.
    std::vector<char> pressed, justPressed, wentUp, justReleased, disabled;
    bool keyboardLast = true;
    bool anyJustPressed = false;  // some control is in justPressed
    bool anyDisabled = false;     // the script disabled some control
    bool deviceChanged = false;   // keyboardLast differs from the frame before
};

// The keyboard and the pad as the game sees them. Events change the inputs at
// once; the frame in progress keeps what it took at its start, and what went
// down or up since then waits for the next frame.
struct InputState {
    std::set<std::uint32_t> keysDown;
    bool buttonsDown[padButtonCount] = {};
    bool keyboardLast = true;  // the device of the last event; the keyboard at the start
    std::set<std::uint32_t> keysWentDown, keysWentUp;
    bool buttonsWentDown[padButtonCount] = {}, buttonsWentUp[padButtonCount] = {};
    ControlFrame frame;
};

// A scaleform movie the script asked for. Its record stays after it was given
// back, so that a later use of its handle is known for what it is.
struct ScaleformMovie {
    std::int32_t handle = 0;
    std::string name;
    bool held = true;
    bool ofEndedSession = false;  // freed by a reload, with the session that held it
    bool loaded = false;
    std::uint32_t framesLeft = 0;
    std::uint64_t lastUsedFrame = 0;  // the last frame a native named its handle
    // The instructional-buttons movie's own state: the slots set, and what
    // its last DRAW_INSTRUCTIONAL_BUTTONS laid out.
    std::vector<HelpSlot> slots;
    std::int32_t clearSpace = 0;
    Colour background{0, 0, 0, 80};
    bool laidOut = false;
    HelpStrip shown;
};

// One parameter of a scaleform method: i integer, s string, x text command (a
// "STRING" text with its component, or a label's text).
struct ScaleformParam {
    char kind = 'i';
    std::int32_t number = 0;
    std::string text;
};

// The method begun and not yet ended.
struct ScaleformMethod {
    bool open = false;
    std::int32_t movie = 0;
    std::string name;
    std::vector<ScaleformParam> params;
};

struct Game::State {
    explicit State(Runtime& owner) : runtime(owner) {}

    Runtime& runtime;

    // World
    Ped player;
    std::vector<Vehicle> vehicles;
    std::int32_t nextVehicleHandle = 0x200;  // peds after the first take theirs from it too
    std::uint32_t vehicleLimit = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t enteringFramesLeft = 0;
    // The entities of sessions a reload ended: a native given one is a fault.
    std::set<std::int32_t> endedEntities;
    std::uint32_t reloadFramesLeft = 0;  // until a reload's loading screen goes

    // Models
    std::map<std::uint32_t, ModelInfo> models;
    std::map<std::uint32_t, ModelStatus> modelStatus;
    std::uint32_t modelLoadFrames = defaultModelLoadFrames;
    // The script's wait for a model: HAS_MODEL_LOADED answered false in
    // every frame since this tick.
    bool waitingForModel = false;
    bool modelAskedThisFrame = false;
    std::uint32_t modelWaitStart = 0;

    // Screen and text
    std::int32_t screenWidth = defaultScreenWidth;
    std::int32_t screenHeight = defaultScreenHeight;
    TextStyle style;
    TextSequence sequence = TextSequence::none;
    bool hasComponent = false;
    std::string component;
    std::string label;     // the open text's label when it is not "STRING": its text is the label's own
    FrameDrawing drawing;  // the frame in progress
    FrameDrawing last;     // the last finished frame

    // Keyboard, pad and controls
    InputState input;
    std::string controlButtonsString;  // the storage of the control glyph answer

    // Scaleform movies
    std::vector<ScaleformMovie> movies;
    std::int32_t nextMovieHandle = 1;
    std::uint32_t scaleformLoadFrames = defaultScaleformLoadFrames;
    ScaleformMethod method;

    // The game's screens and the player's state, now and in the last frame
    GameStates states;
    GameStates lastFrameStates;              // taken as a frame ends
    bool lastFrameDisabledControls = false;  // the script kept some control from the game

    // Feed and sound
    std::vector<std::string> notifications;  // every post
    std::vector<std::string> feedShown;      // the posts that reached the screen
    std::vector<std::string> feedHeld;       // posted while the feed could not show them

    std::vector<Sound> sounds;

    // Trace
    std::vector<TraceEvent> events;
    std::function<void(const TraceEvent&)> observer;

    Vehicle* findVehicle(std::int32_t handle);
    Vehicle* playerVehicle() { return findVehicle(player.vehicle); }
    void emit(const char* kind, TraceFields fields);
    void fault(const std::string& what) { runtime.fault(what); }
};

using GameState = Game::State;

// The real screen's shape, width / height (both at least 1).
inline float screenAspect(const GameState& state) {
    return static_cast<float>(state.screenWidth) / static_cast<float>(state.screenHeight);
}

// Fixed trace formatting.
std::string formatFloat(float value);
std::string formatInt(std::int64_t value);
std::string formatFlag(bool value);
std::string modelLabel(const GameState& state, std::uint32_t model);

// World rules shared between files.
void seedModels(GameState& state);
void advanceModelLoads(GameState& state);
void dropModelStreaming(GameState& state, std::uint32_t model);
void modelFrameEnded(GameState& state);
void advanceEntering(GameState& state);
std::int32_t placeVehicle(GameState& state, std::uint32_t model, float x, float y, float z, float heading);
void seatPlayer(GameState& state, Vehicle& vehicle);  // as driver
void unseatPlayer(GameState& state);
void stopEntering(GameState& state);
void followVehicle(GameState& state, const Vehicle& vehicle);  // its occupant moves along
float settledHeight(float x, float y);
float normalisedHeading(float heading);  // into [0, 360)
void textFrameEnded(GameState& state);

// The feed (feed_natives.cpp): a post into a paused feed is a fault; one the
// feed cannot show (paused, under a loading screen) is held until it can, and
// a cutscene's or the switch's start flushes what it holds, as the game's
// scripts do.
bool feedIsPaused(const GameState& state);
void postToFeed(GameState& state, const std::string& text);
void showHeldPosts(GameState& state);  // as a frame starts
void flushFeed(GameState& state);
void advanceScaleformLoads(GameState& state);
void scaleformFrameEnded(GameState& state);
void scaleformScriptEnded(GameState& state);

// The game's reloads (session_reload.cpp): what a script thread held goes
// with it; a native naming it is a fault.
void freeScriptHandles(GameState& state);
void advanceReload(GameState& state);
bool namesEndedEntity(GameState& state, const NativeCall& call, const NativeInfo& info);
// A text command for a method's parameter was closed with this text.
void addScaleformTextParam(GameState& state, const std::string& text);

// Input events and the controls they act on (game_input.cpp).
void noteKey(GameState& state, std::uint32_t key, bool released);
void noteButton(GameState& state, PadButton button, bool released);
void controlsFrameStarted(GameState& state);
void controlsFrameEnded(GameState& state);

// A vehicle field changed: one "vehicle" event with the field's new value.
void emitVehicleChange(GameState& state, const Vehicle& vehicle, const char* field, const std::string& value);
// Engine health, with its events (and driveable's, when that changes).
void changeEngineHealth(GameState& state, Vehicle& vehicle, float health);
void emitGameChange(GameState& state, const char* which, const std::string& value);

}  // namespace sim
