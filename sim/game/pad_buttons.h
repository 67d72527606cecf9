// The pad's buttons, by the names scenarios and the control list use. The
// sticks are axes, not buttons, and have no entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace sim {

enum class PadButton : std::uint8_t {
    a,
    b,
    x,
    y,
    lb,
    rb,
    lt,
    rt,
    l3,
    r3,
    back,
    start,
    dpadUp,
    dpadDown,
    dpadLeft,
    dpadRight,
};
constexpr std::size_t padButtonCount = 16;

// "A", "LB", "DPAD_UP", ...
const char* padButtonName(PadButton button);
// A button by its name in any letter case; nothing for any other text.
std::optional<PadButton> padButtonFromName(const std::string& name);

// The game's glyph token for a button's icon in its instructional buttons
// ("b_1" for A), and the button an icon token stands for.
const char* padButtonIcon(PadButton button);
std::optional<PadButton> padButtonOfIcon(const std::string& token);

}  // namespace sim
