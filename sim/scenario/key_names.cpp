#include "sim/scenario/key_names.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "settings/key_names.h"

namespace sim {

std::optional<std::uint32_t> parseKey(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // A single digit is the digit key ("0" is 0x30), as written on the keyboard;
    // longer numbers are codes.
    if (text.size() == 1 && std::isdigit(static_cast<unsigned char>(text[0]))) {
        return static_cast<std::uint32_t>(text[0]);
    }
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        errno = 0;
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
        if (*end != '\0' || errno != 0 || value > 0xFFFFFFFFull) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    }
    std::int32_t code = 0;
    if (!keyCodeFromName(text.c_str(), &code)) return std::nullopt;
    return static_cast<std::uint32_t>(code);
}

std::string keyName(std::uint32_t code) {
    if (code >= 0x30 && code <= 0x39) return std::string(1, static_cast<char>(code));
    const char* name = keyNameOf(code);
    return name == nullptr ? std::string() : std::string(name);
}

}  // namespace sim
