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
#include "sim/render/painter.h"
#include "sim/render/render.h"
#include "sim/scenario/runner.h"

namespace sim {

struct PlayInput {
    enum class Kind { quit, key, action, pad, focus };
    Kind kind = Kind::quit;
    KeyStroke stroke;                         // key
    PanelAction action = PanelAction::getIn;  // action
    PadButton button = PadButton::a;          // pad
    bool released = false;                    // pad
    bool focused = true;                      // focus: the window has it again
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
    // SDL lets go of every key held as the window loses the focus and presses
    // again those held as it comes back, which Windows never sends: those key
    // events come inside the focus's loss and return, so that they change the
    // key state only.
    std::vector<PlayInput> poll();

private:
    void padChange(PadButton button, bool down, std::vector<PlayInput>& inputs);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id, std::vector<PlayInput>& inputs);

    SDL_Window* window_ = nullptr;
    std::vector<SDL_GameController*> controllers_;
    std::bitset<padButtonCount> padHeld_;
    Painter painter_;
    double scale_ = 1.0;
};

}  // namespace sim
