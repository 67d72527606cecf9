// Trace events and their fixed formatting, so that the same run gives the same
// bytes every time.
#include <cstdio>

#include "sim/common/hex.h"
#include "sim/game/game_state.h"

namespace sim {

std::string formatFloat(float value) {
    // Two decimals; a value that rounds to zero prints as "0.00", never "-0.00".
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    if (std::string(text) == "-0.00") return "0.00";
    return text;
}

std::string formatInt(std::int64_t value) { return std::to_string(value); }

std::string formatFlag(bool value) { return value ? "1" : "0"; }

std::string modelLabel(const GameState& state, std::uint32_t model) {
    const auto known = state.models.find(model);
    if (known != state.models.end()) return known->second.name;
    return hex32(model);
}

void GameState::emit(const char* kind, TraceFields fields) {
    events.push_back(TraceEvent{runtime.tick(), runtime.frame(), kind, std::move(fields)});
    if (observer) observer(events.back());
}

void emitVehicleChange(GameState& state, const Vehicle& vehicle, const char* field,
                       const std::string& value) {
    state.emit("vehicle", {{"vehicle", formatInt(vehicle.handle)}, {field, value}});
}

}  // namespace sim
