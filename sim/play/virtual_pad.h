// A game controller that exists only in SDL, for testing play without
// hardware: SDL's virtual joystick, typed as a game controller, whose buttons
// are set from lines appended to a file while play runs. What it sets reaches
// the window as a connected controller's events do, through SDL's mapping.
//
// Each line is `NAME down` or `NAME up`, NAME one of SDL's names for a
// controller button (a, rightshoulder, dpright, ...) or a trigger
// (lefttrigger, righttrigger: down is pressed all the way, up is at rest).
#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

namespace sim {

class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // After SDL's game controllers have started: one controller attached,
    // its lines read from path.
    bool attach(const std::string& path, std::string& error);
    // Applies the whole lines added to the file since the last call; SDL
    // turns them into events when it next polls. Nothing when not attached.
    void pump();

private:
    void apply(const std::string& line);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string pending_;  // a line not yet ended
    SDL_GameController* controller_ = nullptr;
    int lineNumber_ = 0;
};

}  // namespace sim
