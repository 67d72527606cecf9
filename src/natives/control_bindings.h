// The game's default bindings of its controls, from the public list of the
// game's controls: for each control that has one, the keyboard keys (Windows
// virtual-key codes; the left modifier keys as their generic codes SHIFT,
// CONTROL and MENU, as the runtime reports them) and the pad button, given as
// the front-end control that names the button (A is 201, DPAD_RIGHT 190).
// Mouse inputs are left out: the plugin never listens to them.
#pragma once

#include <cstddef>
#include <cstdint>

// The game's control groups, as the natives that take a group name them: the
// player's controls (the ones the open menu disables) and the front end's
// (the menu buttons a pad has, asked for the device in use and the help
// strip's icons).
constexpr std::int32_t playerControlGroup = 0;
constexpr std::int32_t frontEndControlGroup = 2;

struct ControlBinding {
    std::uint16_t control;
    std::uint8_t keys[3];    // 0 past the last key
    std::uint8_t padButton;  // 0 when the pad does not drive the control
};

// Ascending by control.
extern const ControlBinding controlBindings[];
extern const std::size_t controlBindingCount;

// The pad button of a control (as above), or 0 when it has none or is no control.
std::uint8_t padButtonOfControl(std::int32_t control);
