// The simulated game: the world that answers the plugin's natives. It decodes
// each call's slots by the native's catalogue kinds, changes its world, records
// what a player would see and hear, and reports every change as a trace event.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/game/pad_buttons.h"
#include "sim/common/trace_event.h"
#include "sim/host/sim_runtime.h"

namespace sim {

// What GET_SCREEN_RESOLUTION answers, whatever the screen: the game lays
// scripts' drawing out in these pixels.
constexpr std::int32_t reportedScreenWidth = 1280;
constexpr std::int32_t reportedScreenHeight = 720;
// The game as it stands until a scenario's set-up changes it.
constexpr std::int32_t defaultScreenWidth = 1280;  // the real screen, in pixels
constexpr std::int32_t defaultScreenHeight = 720;
constexpr std::int32_t maxScreenSide = 16384;
// Frames a model takes to load: after requestModel, hasModelLoaded answers
// false until this many frames have started (0: loaded at once).
constexpr std::uint32_t defaultModelLoadFrames = 3;
// Frames a scaleform movie takes to load after it was requested.
constexpr std::uint32_t defaultScaleformLoadFrames = 2;

struct Colour {
    std::int32_t red = 0, green = 0, blue = 0, alpha = 255;
};

struct Vehicle {
    std::int32_t handle = 0;
    std::uint32_t model = 0;
    std::string modelName;
    float x = 0, y = 0, z = 0, heading = 0;
    bool onGround = true;
    bool gripReduced = false;
    bool invincible = false;
    bool proofs[8] = {};
    bool tyresCanBurst = true;
    bool wheelsCanBreak = true;
    bool canBeVisiblyDamaged = true;
    bool damaged = false;
    // The engine: 1000 intact, 0 and below broken, -4000 destroyed. The petrol
    // tank the same way. A sunk vehicle is never driveable again.
    float engineHealth = 1000.0f;
    float petrolTankHealth = 1000.0f;
    bool sunk = false;
    bool driveable() const { return !sunk && engineHealth > 0.0f; }
    Colour primary{};
    std::string plate;
    std::int32_t driver = 0;    // ped handle, 0 when empty
    bool heldByScript = false;  // created by the script and not yet released
};

// The game's own screens and the player's state, which the player meets in
// every session: each of them keeps the player from the world.
enum class PlayerStatus { playing, wasted, busted };

struct GameStates {
    bool pauseMenu = false;  // the pause menu or the map
    bool loadingScreen = false;
    bool warningMessage = false;  // a warning box of the game's
    bool fadedOut = false;        // the screen is black (faded out or fading)
    bool cutscene = false;
    bool switching = false;  // the character switch's camera in the sky
    PlayerStatus player = PlayerStatus::playing;
    // Another script paused the notification feed (the game's own scripts
    // pause it for a cutscene and the switch as well): no screen of its own.
    bool feedPaused = false;
};

struct Ped {
    std::int32_t handle = 0;
    float x = 0, y = 0, z = 0, heading = 0;
    std::int32_t vehicle = 0;          // the vehicle the ped sits in, 0 on foot
    std::int32_t enteringVehicle = 0;  // the vehicle the ped is getting into, 0 if none
};

// One text drawn by the menu this frame (begin/component/end display text).
struct DrawnText {
    std::string text;
    float x = 0, y = 0;
    std::int32_t font = 0;
    float scale = 0;
    Colour colour{};
    bool centre = false;
    std::int32_t dropShadow[5] = {};
    std::int32_t edge[5] = {};
};

// One rectangle drawn this frame (drawRect), in screen fractions.
struct DrawnRect {
    float centreX = 0, centreY = 0, width = 0, height = 0;
    Colour colour{};
};

// One slot of the instructional-buttons movie: its glyph tokens (each a key
// cap t_/T_/w_ with its text, or a pad icon b_N) and its label.
struct HelpSlot {
    std::int32_t index = 0;  // 0 stands rightmost
    std::vector<std::string> glyphs;
    std::string text;
};

// The instructional-buttons movie as its last DRAW_INSTRUCTIONAL_BUTTONS laid
// it out, drawn full screen this frame.
struct HelpStrip {
    std::vector<HelpSlot> slots;  // by index
    Colour background{0, 0, 0, 80};
    std::int32_t clearSpace = 0;
};

struct FrameDrawing {
    std::vector<DrawnText> texts;
    std::vector<DrawnRect> rects;
    std::vector<HelpStrip> helpStrips;
};

struct Sound {
    std::string name;
    std::string soundSet;
};

// The game's changes to its world, as trace events. Kinds and their fields:
//   notify    text
//   sound     name, set
//   spawn     vehicle, model, x, y, z, heading     (createVehicle)
//   appear    vehicle, model, x, y, z, heading     (a vehicle the world placed)
//   vehicle   vehicle, then one of: grip (reduced|normal), invincible, proofs
//             (eight digits), tyres-can-burst, wheels-can-break,
//             can-be-visibly-damaged, damaged (0|1), colour (r,g,b), plate,
//             driver (ped handle, 0 when empty), heading
//   ped       ped, then one of: heading, entering (vehicle handle, 0 when none)
//   teleport  entity, x, y, z
//   settle    vehicle, z
//   released  vehicle
//   model     model, state (requested|loaded|released|dropped)
//   feed      state (held|shown|flushed), text  (a post the feed could not
//             show, shown later, or dropped by a flush)
//   game-control  id, name  (the game acted on one of its controls)
//   game      state, value: pause-menu (open|close), loading-screen (on|off),
//             warning-message (on|off), fade (out|in), cutscene (start|end),
//             switch (start|end), feed (pause|resume: another script's),
//             player (wasted|busted|playing), player-ped
//             (the player's new ped handle, after a switch or a respawn),
//             session (reloaded)
//   (the vehicle event's fields also: engine-health, two decimals; driveable)
//   scaleform     movie, state (requested|loaded|released)
//   help          slot, glyphs ('%'-joined tokens), text  (a slot of the
//                 instructional-buttons movie set)

// A native as the game knows it. The argument kinds, one letter per slot:
// h handle (ped, vehicle or entity), m model hash, i integer, b boolean,
// f float, t text address, a address of a 32-bit variable. The result kind is
// one of those letters (t: the address of a text in the game's storage), v
// for a PaddedVec3, or '-' where the game answers nothing (the result area
// then holds only filler).
struct NativeInfo {
    const char* name;
    std::uint64_t hash;
    const char* arguments;
    char result;
};

class Game {
public:
    // Installs itself as the runtime's responder, frame hooks and key hook.
    explicit Game(Runtime& runtime);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Set-up and world changes (any time between frames).
    // The real screen: what GET_ACTUAL_SCREEN_RESOLUTION and GET_ASPECT_RATIO
    // tell, and the shape of the pictures. Each side 1 to maxScreenSide (a
    // side outside is taken to the nearest); until called: the default above.
    void setScreen(std::int32_t width, std::int32_t height);
    std::int32_t enterNewVehicle(const std::string& modelName);  // the player's new vehicle
    // A new vehicle stands by the player, who starts getting into its driver's
    // seat and sits in it after the given number of frames. Meanwhile
    // vehiclePedIsUsing names it and isPedInAnyVehicle answers true only when
    // asked with its flag set (peds getting in count).
    std::int32_t startEnteringNewVehicle(const std::string& modelName, std::uint32_t frames = 30);
    void leaveVehicle();
    void damageVehicle();  // the player's current vehicle; an invincible one takes no damage
    void setModelLoadFrames(std::uint32_t frames);  // until called: the default above
    void setMissingModel(const std::string& modelName);
    // Requests for the model never complete: other scripts' assets hold the
    // streaming memory it needs. Until called, every model in the image loads.
    void setModelNeverLoads(const std::string& modelName);
    // The game drops the model: a load in progress is cancelled and a loaded
    // one leaves memory, and the script's request is forgotten (another
    // script released the model mid-load). A new request starts a new load.
    void dropModel(const std::string& modelName);
    void setVehicleLimit(std::uint32_t limit);          // createVehicle answers 0 once reached
    void setScaleformLoadFrames(std::uint32_t frames);  // until called: the default above

    // The game's screens and the player's state, as the player meets them.
    // Each change is a "game" event; setting a state it already has is none.
    void setPauseMenu(bool open);
    void setLoadingScreen(bool on);
    void setWarningMessage(bool on);
    void setFadedOut(bool out);  // at once, no fading
    void setCutscene(bool playing);
    void startSwitch();
    // The switch's camera comes down on another character: the player is a new
    // ped, on foot, elsewhere. Nothing happens without a switch in progress.
    void endSwitch();
    // Another script pauses the feed (THEFEED_PAUSE) or resumes it. The
    // game's own scripts also pause it for a cutscene and the switch, and
    // flush what it held as those start.
    void setFeedPaused(bool paused);
    void playerWasted();
    void playerBusted();
    // After wasted or busted: playing again as a new ped, on foot, at the
    // hospital or the police station. Nothing happens while playing.
    void respawn();
    // The player loads a save (or a mission replay ends): the loading screen
    // comes up for reloadLoadingFrames frames, the session's entities but the
    // player's ped go (the player stands on foot), the script's scaleform
    // movies and model requests are freed with its thread, and the runtime
    // starts the script again (Runtime::restartScript, order as given). A
    // native given a handle of the ended session is a fault.
    static constexpr std::uint32_t reloadLoadingFrames = 5;
    void loadSave(Runtime::ReplacedLifeOrder order);
    // The runtime is about to unload the plugin and load it again (Script Hook
    // V's developer reload): the script's thread ends, and what it held goes.
    void endScriptThread();
    const GameStates& states() const;
    // The states as the last finished frame had them (they change only
    // between frames): what its picture shows and the checks go by.
    const GameStates& lastFrameStates() const;
    // The player's current vehicle: engine health set (clamped to -4000 to
    // 1000), or sunk for good with the player still in it.
    void setEngineHealth(float health);
    void drownVehicle();

    // Input. Key events reach the game through the runtime (the constructor
    // hooks every one it delivers); the pad talks to the game alone. A key
    // event makes the keyboard the device used last, a pad event the pad.
    // Events belong to the next frame to start (see game_input.cpp).
    void noteKeyEvent(std::uint32_t key, bool released);
    void padPress(PadButton button);
    void padRelease(PadButton button);
    // As of now, not as the frame in progress took them at its start.
    bool usingKeyboard() const;  // the keyboard was used last, or nothing yet
    bool keyDown(std::uint32_t key) const;
    bool padDown(PadButton button) const;

    // The world. A Vehicle pointer stays valid until the next vehicle is made.
    Ped& player();
    Vehicle* vehicle(std::int32_t handle);
    Vehicle* playerVehicle();
    const std::vector<Vehicle>& vehicles() const;
    bool modelLoaded(std::uint32_t model) const;
    // The scaleform movies the script holds (requested, not given back), by name.
    std::vector<std::string> heldMovies() const;

    // What a player sees and hears. notifications: every text posted to the
    // feed, in order; shownNotifications: those that reached the screen (a
    // post the feed holds reaches it once the feed shows again, unless a
    // flush drops it first).
    const std::vector<std::string>& notifications() const;
    const std::vector<std::string>& shownNotifications() const;
    // The feed is paused now: a cutscene, the switch, or another script.
    bool feedPaused() const;
    // How long, in the game's milliseconds, the script has been waiting for a
    // model: since the first of the HAS_MODEL_LOADED calls, one or more in
    // every frame, that answered false; 0 when it is not waiting.
    std::uint32_t modelWaitMs() const;
    // The clock was set by a test rather than moved on by time (the fuzzer's
    // jumps to near its wrap, which the game's clock never makes): a wait for
    // a model under way counts from the new time.
    void clockWasSet();
    const std::vector<Sound>& sounds() const;
    const FrameDrawing& lastFrame() const;  // the drawing of the last finished frame
    // The script kept one or more of the game's controls from it in the last
    // finished frame.
    bool controlsDisabledInLastFrame() const;
    // What the control natives answered for control id in the last finished
    // frame (any group): pressed, and just pressed.
    bool controlPressedInLastFrame(std::int32_t id) const;
    bool controlJustPressedInLastFrame(std::int32_t id) const;
    std::int32_t screenWidth() const;
    std::int32_t screenHeight() const;

    // Every change, in order; the trace prints them. Observers see each one as
    // it happens.
    const std::vector<TraceEvent>& events() const;
    void setEventObserver(std::function<void(const TraceEvent&)> observer);

    // What PLAYER_ID answers: the player's index, 0 in a game of one player.
    static constexpr std::int32_t playerIndex = 0;

    // The game's hash of a name (Jenkins one-at-a-time over the lower-cased name).
    static std::uint32_t hashName(const std::string& name);
    // The catalogue name of a native, or "" when the game does not know it.
    static const char* nativeName(std::uint64_t hash);
    // The native the game knows by this hash, or nullptr.
    static const NativeInfo* nativeInfo(std::uint64_t hash);
    // Every native the game answers, in catalogue order.
    static const std::vector<NativeInfo>& natives();

    // The game's side of a frame. The constructor hooks these to the runtime's
    // frame hooks; whoever installs other hooks must call them from there.
    void frameStarted();
    void frameEnded();
    // The script has ended (the runtime unregistered it): what it still holds
    // is a fault. The constructor hooks this to the runtime.
    void scriptEnded();

    void answer(NativeCall& call);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace sim
