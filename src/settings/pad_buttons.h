// The pad's buttons as the game reads them: each is the front-end control
// (group 2) that the button drives, and Valtrane.ini names them as here.
#pragma once

#include <cstddef>
#include <cstdint>

// The game's controls are numbered 0 to 360; a setting outside them is off.
inline constexpr std::int32_t gameControlCount = 361;

inline constexpr bool isGameControl(std::int32_t control) {
    return control >= 0 && control < gameControlCount;
}

struct PadButtonName {
    const char* name;      // upper case
    std::int32_t control;  // front-end control index
};

inline constexpr PadButtonName padButtonNames[] = {
    {"A", 201},       {"B", 202},         {"X", 203},         {"Y", 204},
    {"LB", 205},      {"RB", 206},        {"LT", 207},        {"RT", 208},
    {"L3", 209},      {"R3", 210},        {"BACK", 217},      {"START", 199},
    {"DPAD_UP", 188}, {"DPAD_DOWN", 187}, {"DPAD_LEFT", 189}, {"DPAD_RIGHT", 190},
};

// True, with *control set, when text names a button in any letter case, white
// space around it ignored; false, and *control untouched, otherwise.
bool padButtonFromName(const char* text, std::int32_t* control);

// The name of the button a control index stands for, "off" for a value that is
// no control, or nullptr.
const char* padButtonNameOf(std::uint32_t control);
