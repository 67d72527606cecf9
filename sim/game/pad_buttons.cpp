#include "sim/game/pad_buttons.h"

#include <cctype>

namespace sim {

namespace {

// In the enum's order.
constexpr const char* buttonNames[padButtonCount] = {
    "A",  "B",  "X",    "Y",     "LB",      "RB",        "LT",        "RT",
    "L3", "R3", "BACK", "START", "DPAD_UP", "DPAD_DOWN", "DPAD_LEFT", "DPAD_RIGHT",
};

// In the enum's order.
constexpr const char* buttonIcons[padButtonCount] = {
    "b_1", "b_2",  "b_3",  "b_4",  "b_5",  "b_6",  "b_7",  "b_8",
    "b_9", "b_10", "b_11", "b_12", "b_13", "b_14", "b_15", "b_16",
};

std::string upperCase(const std::string& text) {
    std::string result = text;
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

const char* padButtonName(PadButton button) { return buttonNames[static_cast<std::size_t>(button)]; }

std::optional<PadButton> padButtonFromName(const std::string& name) {
    const std::string wanted = upperCase(name);
    for (std::size_t index = 0; index < padButtonCount; ++index) {
        if (wanted == buttonNames[index]) return static_cast<PadButton>(index);
    }
    return std::nullopt;
}

const char* padButtonIcon(PadButton button) { return buttonIcons[static_cast<std::size_t>(button)]; }

std::optional<PadButton> padButtonOfIcon(const std::string& token) {
    for (std::size_t index = 0; index < padButtonCount; ++index) {
        if (token == buttonIcons[index]) return static_cast<PadButton>(index);
    }
    return std::nullopt;
}

}  // namespace sim
