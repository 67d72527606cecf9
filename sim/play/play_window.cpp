#include "sim/play/play_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/play/controller_buttons.h"
#include "sim/play/windows_keys.h"

namespace sim {

namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Whether a video driver of SDL's shows windows to a person, where the
// environment says there may be a display for it. SDL falls back on drivers
// that draw into memory (offscreen, dummy), which are no display; it takes
// them only when SDL_VIDEODRIVER names them.
bool mayShowWindows(const std::string& driver) {
    if (driver == "x11") return isSet("DISPLAY");
    if (driver == "wayland") return isSet("WAYLAND_DISPLAY");
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

}  // namespace

// All of SDL, not only the video: the events and what the video started go too.
Video::~Video() {
    if (started_) SDL_Quit();
}

bool Video::start(std::string& error) {
    if (!startVideo(error)) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "valtrane-sim: no game controllers (%s); the keyboard still plays\n",
                     SDL_GetError());
    }
    return true;
}

bool Video::startVideo(std::string& error) {
    // The session ends on SIGINT and SIGTERM by its own handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The picture is made in memory and copied to the window as it is: no
    // OpenGL (and no threads of a GL driver) is needed for that.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (isSet("SDL_VIDEODRIVER")) {
        started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!started_) error = SDL_GetError();
        return started_;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (!mayShowWindows(driver)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (started_) return true;
    }
    error = isSet("DISPLAY") ? std::string("cannot open the display: ") + SDL_GetError()
                             : "DISPLAY is not set and no other video driver has a display";
    return false;
}

PlayWindow::~PlayWindow() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool PlayWindow::open(const std::string& title, int screenWidth, int screenHeight, double scale,
                      std::string& error) {
    RenderOptions options;
    options.width = screenWidth;
    options.height = screenHeight;
    if (!painter_.open(options, true, error)) return false;
    scale_ = scale;
    const PictureLayout& layout = painter_.layout();
    const int width = std::max(1, static_cast<int>(std::lround(layout.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(layout.height * scale)));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    return true;
}

void PlayWindow::show(const Game& game, const PanelContent& panel) {
    SDL_Surface* picture =
        painter_.paint(game.lastFrame(), game.shownNotifications(), &panel, game.lastFrameStates());
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr) return;
    if (picture->w == target->w && picture->h == target->h) {
        SDL_BlitSurface(picture, nullptr, target, nullptr);
    } else {
        SDL_BlitScaled(picture, nullptr, target, nullptr);
    }
    SDL_UpdateWindowSurface(window_);
}

namespace {

bool isKeyEvent(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP; }

bool isFocusEvent(const SDL_Event& event, SDL_WindowEventID id) {
    return event.type == SDL_WINDOWEVENT && event.window.event == id;
}

PlayInput focusInput(bool focused) {
    PlayInput input;
    input.kind = PlayInput::Kind::focus;
    input.focused = focused;
    return input;
}

}  // namespace

std::vector<PlayInput> PlayWindow::poll() {
    std::vector<SDL_Event> events;
    SDL_Event polled;
    while (SDL_PollEvent(&polled)) events.push_back(polled);
    // Where the focus goes and comes back, moved to take in the key events
    // SDL makes up around it: its releases come just before the loss, its
    // presses just after the return.
    std::vector<char> lostBefore(events.size() + 1, 0), backBefore(events.size() + 1, 0);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (isFocusEvent(events[i], SDL_WINDOWEVENT_FOCUS_LOST)) {
            std::size_t first = i;
            while (first > 0 && events[first - 1].type == SDL_KEYUP) --first;
            lostBefore[first] = 1;
        } else if (isFocusEvent(events[i], SDL_WINDOWEVENT_FOCUS_GAINED)) {
            std::size_t end = i + 1;
            while (end < events.size() && isKeyEvent(events[end])) ++end;
            backBefore[end] = 1;
        }
    }
    std::vector<PlayInput> inputs;
    for (std::size_t i = 0; i <= events.size(); ++i) {
        if (backBefore[i] != 0) inputs.push_back(focusInput(true));
        if (lostBefore[i] != 0) inputs.push_back(focusInput(false));
        if (i == events.size()) break;
        const SDL_Event& event = events[i];
        PlayInput input;
        switch (event.type) {
            case SDL_QUIT:
                inputs.push_back(input);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) inputs.push_back(input);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const SDL_Keysym& key = event.key.keysym;
                const bool down = event.type == SDL_KEYDOWN;
                if (down && key.sym == SDLK_q && (key.mod & KMOD_CTRL) != 0) {
                    inputs.push_back(input);
                    break;
                }
                // The simulated keyboard repeats on the game's clock, as
                // Windows would: the window system's own repeats are not keys.
                if (event.key.repeat != 0) break;
                const WindowsKey* windows = windowsKeyFor(key.scancode);
                if (windows == nullptr || windows->key == nullptr) break;
                input.kind = PlayInput::Kind::key;
                input.stroke.key = windows->key;
                input.stroke.action = down ? KeyAction::press : KeyAction::release;
                inputs.push_back(input);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                controllerAdded(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                controllerRemoved(event.cdevice.which, inputs);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const auto button = padButtonFor(static_cast<SDL_GameControllerButton>(event.cbutton.button));
                if (button) padChange(*button, event.type == SDL_CONTROLLERBUTTONDOWN, inputs);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const auto trigger = padTriggerFor(static_cast<SDL_GameControllerAxis>(event.caxis.axis));
                if (trigger) padChange(*trigger, event.caxis.value > triggerPressedAbove, inputs);
                break;
            }
            case SDL_MOUSEBUTTONDOWN: {
                if (event.button.button != SDL_BUTTON_LEFT) break;
                const int x = static_cast<int>(std::floor(event.button.x / scale_));
                const int y = static_cast<int>(std::floor(event.button.y / scale_));
                for (int i = 0; i < panelActionCount; ++i) {
                    if (!painter_.layout().actions[i].contains(x, y)) continue;
                    input.kind = PlayInput::Kind::action;
                    input.action = static_cast<PanelAction>(i);
                    inputs.push_back(input);
                }
                break;
            }
            default:
                break;
        }
    }
    return inputs;
}

// Only changes count: a trigger moving on past half-way is no new press.
void PlayWindow::padChange(PadButton button, bool down, std::vector<PlayInput>& inputs) {
    const std::size_t index = static_cast<std::size_t>(button);
    if (padHeld_[index] == down) return;
    padHeld_[index] = down;
    PlayInput input;
    input.kind = PlayInput::Kind::pad;
    input.button = button;
    input.released = !down;
    inputs.push_back(input);
}

void PlayWindow::controllerAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        std::fprintf(stderr, "valtrane-sim: cannot open a game controller: %s\n", SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (SDL_GameController* open : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) != id) continue;
        SDL_GameControllerClose(controller);  // already open: SDL counts each open
        return;
    }
    controllers_.push_back(controller);
    const char* name = SDL_GameControllerName(controller);
    std::fprintf(stderr, "valtrane-sim: game controller connected: %s\n",
                 name != nullptr ? name : "(no name)");
}

// What the controller held when it went is let go, so nothing stays pressed.
void PlayWindow::controllerRemoved(SDL_JoystickID id, std::vector<PlayInput>& inputs) {
    const auto found = std::find_if(controllers_.begin(), controllers_.end(), [id](SDL_GameController* open) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id;
    });
    if (found == controllers_.end()) return;
    SDL_GameControllerClose(*found);
    controllers_.erase(found);
    std::fprintf(stderr, "valtrane-sim: game controller disconnected\n");
    if (!controllers_.empty()) return;
    for (std::size_t i = 0; i < padButtonCount; ++i) {
        if (padHeld_[i]) padChange(static_cast<PadButton>(i), false, inputs);
    }
}

}  // namespace sim
