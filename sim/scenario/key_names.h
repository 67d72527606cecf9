// Windows virtual-key codes by the names scenarios use (F3, SHIFT, NUMPAD5...):
// the plugin's own names, as players write them in Valtrane.ini, and digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

// A single digit (the digit's key), a decimal code (any 32-bit value, so
// out-of-range codes can be sent too) or a name in any letter case; nothing
// when the text is none of them.
std::optional<std::uint32_t> parseKey(const std::string& text);
// The name of a code, or "" when it has none.
std::string keyName(std::uint32_t code);

}  // namespace sim
