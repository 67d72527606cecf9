#include "sim/scenario/native_format.h"

#include <cstdio>
#include <cstring>

#include "sim/common/hex.h"
#include "sim/game/call_slots.h"
#include "sim/game/game.h"

namespace sim {

namespace {

float asFloat(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(value));
    return text;
}

// One argument by its kind. Addresses change from run to run, so a text is
// shown as its text and a variable as '&'.
std::string argument(char kind, std::uint64_t slot) {
    const auto low = static_cast<std::uint32_t>(slot);
    switch (kind) {
        case 't':
            return slot == 0 ? "NULL" : "\"" + std::string(reinterpret_cast<const char*>(slot)) + "\"";
        case 'a':
            return slot == 0 ? "NULL" : "&";
        case 'f':
            return decimal(asFloat(low));
        case 'm':
            return hex32(low);
        default:
            // Integers, handles and booleans: the slot whole, so a stray high
            // half would show.
            return (slot >> 32) != 0 ? hex64(slot) : std::to_string(static_cast<std::int32_t>(low));
    }
}

}  // namespace

void describeNativeCall(const NativeCall& call, TraceFields& fields) {
    const NativeInfo* info = Game::nativeInfo(call.hash);
    fields.push_back({"name", info != nullptr ? info->name : "?"});
    fields.push_back({"hash", hex64(call.hash)});
    std::string args;
    for (std::uint32_t i = 0; i < call.slotCount; ++i) {
        const std::size_t known = info != nullptr ? std::strlen(info->arguments) : 0;
        const char kind = i < known ? info->arguments[i] : 'x';
        if (i != 0) args += ' ';
        args += kind == 'x' ? hex64(call.slots[i]) : argument(kind, call.slots[i]);
    }
    fields.push_back({"args", args});
    const char result = info != nullptr ? info->result : '-';
    const auto low = static_cast<std::uint32_t>(call.result[0]);
    if (result == 'v') {
        fields.push_back({"result", decimal(asFloat(low)) + "," +
                                        decimal(asFloat(static_cast<std::uint32_t>(call.result[1]))) + "," +
                                        decimal(asFloat(static_cast<std::uint32_t>(call.result[2])))});
    } else if (result == 'f') {
        fields.push_back({"result", decimal(asFloat(low))});
    } else if (result == 't') {
        // An answer the game did not give (after a fault) is filler, no address.
        const std::uint64_t filler = (std::uint64_t{resultFiller} << 32) | resultFiller;
        const std::uint64_t address = call.result[0];
        fields.push_back({"result", address == filler || address == 0
                                        ? "NULL"
                                        : "\"" + std::string(reinterpret_cast<const char*>(address)) + "\""});
    } else if (result == 'm') {
        fields.push_back({"result", hex32(low)});
    } else if (result != '-') {
        fields.push_back({"result", std::to_string(static_cast<std::int32_t>(low))});
    }
}

}  // namespace sim
