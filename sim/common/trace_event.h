// One event of the trace. The runtime reports what it saw as one
// (registrations, files the script opened), the game each change to its
// world; the scenario runner adds its own (keys sent, the menu as drawn,
// native calls) and the trace writes them all, as text or as JSON lines.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// Name and value, in the order the trace prints them; every value already
// formatted (floats with two decimals, handles in decimal, flags as 0 or 1).
using TraceFields = std::vector<std::pair<std::string, std::string>>;

struct TraceEvent {
    std::uint32_t tick = 0;
    std::uint64_t frame = 0;
    std::string kind;
    TraceFields fields;
};

// The value of the event's field of that name; empty when it has none.
inline std::string fieldOf(const TraceEvent& event, const std::string& name) {
    for (const auto& [field, value] : event.fields) {
        if (field == name) return value;
    }
    return {};
}

}  // namespace sim
