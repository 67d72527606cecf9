#include "sim/play/virtual_pad.h"

#include <sstream>

namespace sim {

namespace {

constexpr Sint16 axisAtRest = SDL_JOYSTICK_AXIS_MIN;  // a trigger's raw axis, let go

}  // namespace

VirtualPad::~VirtualPad() {
    if (controller_ != nullptr) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller_);
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_GameControllerClose(controller_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    if (file_ != nullptr) std::fclose(file_);
}

bool VirtualPad::attach(const std::string& path, std::string& error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error = "cannot read the virtual pad's file " + path;
        return false;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.button_mask = (1u << desc.nbuttons) - 1;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.axis_mask = (1u << desc.naxes) - 1;
    desc.name = "valtrane-sim virtual pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) {
        error = std::string("cannot attach a virtual pad: ") + SDL_GetError();
        return false;
    }
    controller_ = SDL_GameControllerOpen(device);
    if (controller_ == nullptr) {
        error = std::string("cannot open the virtual pad: ") + SDL_GetError();
        SDL_JoystickDetachVirtual(device);
        return false;
    }
    // A raw axis starts at its middle, which the mapping reads as a trigger
    // half pressed.
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller_);
    for (const auto axis : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
        const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForAxis(controller_, axis);
        if (bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS) {
            SDL_JoystickSetVirtualAxis(joystick, bind.value.axis, axisAtRest);
        }
    }
    return true;
}

void VirtualPad::pump() {
    if (file_ == nullptr) return;
    char chunk[256];
    std::clearerr(file_);  // more may have been appended since the end was read
    while (std::fgets(chunk, sizeof chunk, file_) != nullptr) {
        pending_ += chunk;
        if (pending_.back() != '\n') continue;
        pending_.pop_back();
        apply(pending_);
        pending_.clear();
    }
}

// The line's button or trigger is set on the joystick where SDL's mapping
// reads it from, so that what the window gets went through the mapping.
void VirtualPad::apply(const std::string& line) {
    ++lineNumber_;
    std::istringstream words(line);
    std::string name, state, rest;
    words >> name >> state;
    if (name.empty() || name[0] == '#') return;
    const bool down = state == "down";
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller_);
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const SDL_GameControllerButtonBind bind = button != SDL_CONTROLLER_BUTTON_INVALID
                                                  ? SDL_GameControllerGetBindForButton(controller_, button)
                                                  : SDL_GameControllerGetBindForAxis(controller_, axis);
    if ((!down && state != "up") || (words >> rest) ||
        (button == SDL_CONTROLLER_BUTTON_INVALID && !trigger)) {
        std::fprintf(stderr, "%s:%d: want NAME down or NAME up, NAME a controller button or trigger\n",
                     path_.c_str(), lineNumber_);
    } else if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON) {
        SDL_JoystickSetVirtualButton(joystick, bind.value.button, down ? SDL_PRESSED : SDL_RELEASED);
    } else if (bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS) {
        SDL_JoystickSetVirtualAxis(joystick, bind.value.axis, down ? SDL_JOYSTICK_AXIS_MAX : axisAtRest);
    } else {
        std::fprintf(stderr, "%s:%d: the virtual pad has no %s\n", path_.c_str(), lineNumber_, name.c_str());
    }
}

}  // namespace sim
