// The window of valtrane-sim play: the picture a screenshot would show (the
// screen and the world's panel beside it) drawn after every frame, scaled,
// and what the person at the keyboard, the mouse and a game controller does,
// as the simulator's inputs.
#pragma once

#include <SDL.h>

#include <bitset>
#include <string>
#include <vector>

#include "sim/game/game.h"
#include "sim/render/fonts.h"
#include "sim/render/painter.h"
#include "sim/render/render.h"
#include "sim/scenario/runner.h"

namespace sim {

// The runtime's reloads, as buttons of the window's own after the panel's
// (which screenshots share, and which know only the world and the game's
// screens): the game loading a save, and Script Hook V's developer reload.
enum class ReloadAction { gameReload, devReload };
constexpr int reloadActionCount = 2;
const char* reloadActionCaption(ReloadAction action);  // "reload", "Ctrl+R"
// Where a reload button lies in a picture with the panel's buttons: in the
// places their last row leaves free.
PixelRect reloadActionRect(const PictureLayout& layout, ReloadAction action);

struct PlayInput {
    enum class Kind { quit, key, action, reload, pad };
    Kind kind = Kind::quit;
    KeyStroke stroke;                                // key
    PanelAction action = PanelAction::getIn;         // action
    ReloadAction reload = ReloadAction::gameReload;  // reload
    PadButton button = PadButton::a;                 // pad
    bool released = false;                           // pad
};

// SDL's video and game controllers for as long as it lives; start() says why
// there is no video (no display). Without game controllers there is no pad.
class Video {
public:
    Video() = default;
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    bool start(std::string& error);

private:
    bool startVideo(std::string& error);

    bool started_ = false;
};

class PlayWindow {
public:
    PlayWindow() = default;
    ~PlayWindow();
    PlayWindow(const PlayWindow&) = delete;
    PlayWindow& operator=(const PlayWindow&) = delete;

    // After startVideo: a window for a screen of the given size, scaled.
    bool open(const std::string& title, int screenWidth, int screenHeight, double scale, std::string& error);

    void show(const Game& game, const PanelContent& panel);

    // What happened since the last call, in order. Keys without a Windows
    // code are left out; Ctrl+Q is a quit, never a key. Game controllers are
    // opened as they connect; their buttons are the pad's, one input a change.
    std::vector<PlayInput> poll();

private:
    void padChange(PadButton button, bool down, std::vector<PlayInput>& inputs);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id, std::vector<PlayInput>& inputs);
    void drawReloadActions(SDL_Surface* picture);

    SDL_Window* window_ = nullptr;
    std::vector<SDL_GameController*> controllers_;
    std::bitset<padButtonCount> padHeld_;
    Painter painter_;
    TtfSession ttf_;  // outlives fonts_
    Fonts fonts_;     // the reload buttons' captions
    double scale_ = 1.0;
};

}  // namespace sim
