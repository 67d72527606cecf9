#include "sim/scenario/key_names.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>

namespace sim {

namespace {

const std::map<std::string, std::uint32_t>& namedKeys() {
    static const std::map<std::string, std::uint32_t> keys = [] {
        std::map<std::string, std::uint32_t> k = {
            {"BACK", 0x08},  {"RETURN", 0x0D}, {"SHIFT", 0x10}, {"CONTROL", 0x11},
            {"ALT", 0x12},   {"ESCAPE", 0x1B}, {"SPACE", 0x20}, {"LEFT", 0x25},
            {"UP", 0x26},    {"RIGHT", 0x27},  {"DOWN", 0x28},
        };
        for (std::uint32_t i = 0; i < 12; ++i) k["F" + std::to_string(i + 1)] = 0x70 + i;
        for (std::uint32_t i = 0; i < 10; ++i) k["NUMPAD" + std::to_string(i)] = 0x60 + i;
        for (char c = 'A'; c <= 'Z'; ++c) k[std::string(1, c)] = static_cast<std::uint32_t>(c);
        return k;
    }();
    return keys;
}

}  // namespace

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
    std::string upper;
    for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto it = namedKeys().find(upper);
    if (it == namedKeys().end()) return std::nullopt;
    return it->second;
}

std::string keyName(std::uint32_t code) {
    if (code >= 0x30 && code <= 0x39) return std::string(1, static_cast<char>(code));
    // Every key event of a trace is named: the names by code, built once (the
    // first name in order, should a code have two).
    static const std::map<std::uint32_t, std::string> names = [] {
        std::map<std::uint32_t, std::string> byCode;
        for (const auto& [name, value] : namedKeys()) byCode.emplace(value, name);
        return byCode;
    }();
    const auto found = names.find(code);
    return found == names.end() ? "" : found->second;
}

}  // namespace sim
