#include "sim/play/controller_buttons.h"

namespace sim {

namespace {

struct ControllerButton {
    SDL_GameControllerButton sdl;
    PadButton pad;
};

constexpr ControllerButton controllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::a},
    {SDL_CONTROLLER_BUTTON_B, PadButton::b},
    {SDL_CONTROLLER_BUTTON_X, PadButton::x},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::lb},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::rb},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::l3},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::r3},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::dpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::dpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::dpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::dpadRight},
};

}  // namespace

std::optional<PadButton> padButtonFor(SDL_GameControllerButton button) {
    for (const ControllerButton& entry : controllerButtons) {
        if (entry.sdl == button) return entry.pad;
    }
    return std::nullopt;
}

std::optional<PadButton> padTriggerFor(SDL_GameControllerAxis axis) {
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return PadButton::lt;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return PadButton::rt;
    return std::nullopt;
}

}  // namespace sim
