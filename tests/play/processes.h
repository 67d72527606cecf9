// Programs the play tests start: an X server of their own, valtrane-sim in
// it, xdotool and xwd against its window.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace play_test {

// The environment of this process with some variables set (a value) or
// removed (no value).
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// A program started in the background, its output into files; it ends with
// this process (see processes.cpp, spawnOwned).
class Child {
public:
    Child() = default;
    ~Child();  // ends the program and what it started (SIGKILL to its process group)
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool start(const std::vector<std::string>& argv, const EnvironmentChanges& changes,
               const std::string& stdoutPath, const std::string& stderrPath);
    pid_t pid() const { return pid_; }
    // The exit status once the program has ended within the time, else
    // nothing (it then still runs). A program ended by a signal gives 128 + signal.
    std::optional<int> wait(std::chrono::seconds limit);

private:
    pid_t pid_ = -1;
};

// Runs a program to its end; its exit status, stdout and stderr.
struct Finished {
    int status = -1;
    std::string out, err;
};
Finished runProgram(const std::vector<std::string>& argv, const EnvironmentChanges& changes,
                    const std::string& scratch);

std::string readFile(const std::string& path);

// Checks `holds` over and over until it holds or the limit passes (a bound
// for a failing test, not a measure of anything).
bool eventually(const std::function<bool()>& holds, std::chrono::seconds limit = std::chrono::seconds(60));

// Xvfb on a display number it picks itself, for as long as the object lives.
class XServer {
public:
    XServer() = default;
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool start(std::string& error);
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Asks a window to close, as a window manager does when its close button is
// clicked (WM_DELETE_WINDOW); false when the display cannot be opened.
bool askToClose(const std::string& display, const std::string& window);

// A window's own pixels as the X server holds them (xwd's dump of it).
class WindowPixels {
public:
    // Reads xwd's file of a TrueColor window of 24 or 32 bits a pixel.
    bool read(const std::string& path, std::string& error);
    int width() const { return width_; }
    int height() const { return height_; }
    // Red, green and blue of a pixel, 8 bits each, as 0xRRGGBB.
    std::uint32_t at(int x, int y) const;
    // How many pixels of [x0, x1) x [y0, y1) have exactly this colour.
    int count(int x0, int y0, int x1, int y1, std::uint32_t rgb) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace play_test
