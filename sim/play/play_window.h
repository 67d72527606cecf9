// The window of valtrane-sim play: the picture a screenshot would show (the
// screen and the world's panel beside it) drawn after every frame, scaled,
// and what the person at the keyboard and mouse does, as the simulator's
// inputs.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "sim/game/game.h"
#include "sim/render/painter.h"
#include "sim/render/render.h"
#include "sim/scenario/runner.h"

namespace sim {

struct PlayInput {
    enum class Kind { quit, key, action };
    Kind kind = Kind::quit;
    KeyStroke stroke;                          // key
    PanelAction action = PanelAction::getIn;   // action
};

// SDL's video for as long as it lives; start() says why there is none (no
// display).
class Video {
public:
    Video() = default;
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    bool start(std::string& error);

private:
    bool started_ = false;
};

class PlayWindow {
public:
    PlayWindow() = default;
    ~PlayWindow();
    PlayWindow(const PlayWindow&) = delete;
    PlayWindow& operator=(const PlayWindow&) = delete;

    // After startVideo: a window for a screen of the given size, scaled.
    bool open(const std::string& title, int screenWidth, int screenHeight, double scale,
              std::string& error);

    void show(const Game& game, const PanelContent& panel);

    // What happened since the last call, in order. Keys without a Windows
    // code are left out; Ctrl+Q is a quit, never a key.
    std::vector<PlayInput> poll();

private:
    SDL_Window* window_ = nullptr;
    Painter painter_;
    double scale_ = 1.0;
};

}  // namespace sim
