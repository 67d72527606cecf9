// The game's text labels the simulator knows: a label names a text in the
// game's own table, shown in the language the player runs; the simulator
// shows its English text. A text command opened with any other label than
// these or "STRING" is a fault.
#pragma once

#include <string>

namespace sim {

struct TextLabel {
    const char* label;
    const char* english;
};

inline constexpr TextLabel textLabels[] = {
    {"HUD_INPUT2", "Select"},
    {"HUD_INPUT3", "Back"},
};

// The English text of a label, or nullptr for one the game does not have.
const char* englishTextOf(const std::string& label);

// The labels, comma separated, for a fault's message.
std::string knownLabels();

}  // namespace sim
