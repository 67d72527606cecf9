#include "sim/scenario/trace.h"

#include <cctype>
#include <cinttypes>

namespace sim {

namespace {

// The JSON number grammar: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(const std::string& value) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) ++i;
        return i > from;
    };
    if (i < value.size() && value[i] == '-') ++i;
    if (i < value.size() && value[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < value.size() && value[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
        ++i;
        if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == value.size();
}

bool needsQuotes(const std::string& value) {
    if (value.empty()) return true;
    for (char c : value) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '=' ||
            static_cast<unsigned char>(c) < 0x20) {
            return true;
        }
    }
    return false;
}

std::string quoted(const std::string& value) {
    std::string text = "\"";
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

}  // namespace

const std::vector<TraceField>& traceFields() {
    using T = FieldType;
    static const std::vector<TraceField> fields = {
        // handles, 0 for none
        {"vehicle", T::number},
        {"ped", T::number},
        {"entity", T::number},
        {"driver", T::number},
        {"entering", T::number},
        // positions and headings, two decimals
        {"x", T::number},
        {"y", T::number},
        {"z", T::number},
        {"heading", T::number},
        // vehicle flags, 0 or 1
        {"invincible", T::number},
        {"tyres-can-burst", T::number},
        {"wheels-can-break", T::number},
        {"can-be-visibly-damaged", T::number},
        {"damaged", T::number},
        {"driveable", T::number},
        // engine health, two decimals
        {"engine-health", T::number},
        // vehicle settings shown as written
        {"model", T::text},
        {"grip", T::text},
        {"proofs", T::text},
        {"colour", T::text},
        {"plate", T::text},
        // the game's controls, by index
        {"id", T::number},
        // runtime, files, keys, pad, feed, sounds, menu, models, pictures
        {"what", T::text},
        {"key", T::text},
        {"button", T::text},
        {"action", T::text},
        {"text", T::text},
        {"name", T::text},
        {"set", T::text},
        {"shown", T::text},
        {"selected", T::text},
        {"hidden", T::text},
        {"state", T::text},
        {"file", T::text},
        // the game's screens and the player's state
        {"value", T::text},
        // native calls (--natives)
        {"hash", T::text},
        {"args", T::text},
        {"result", T::text},
        // scaleform movies and the help strip's slots
        {"movie", T::text},
        {"slot", T::number},
        {"glyphs", T::text},
    };
    return fields;
}

FieldType traceFieldType(const std::string& name) {
    for (const TraceField& field : traceFields()) {
        if (name == field.name) return field.type;
    }
    return FieldType::text;
}

std::string Trace::formatText(const TraceEvent& event) {
    char head[64];
    std::snprintf(head, sizeof head, "%6" PRIu64 " %10" PRIu32 "  %-9s", event.frame, event.tick,
                  event.kind.c_str());
    std::string line = head;
    for (const auto& [name, value] : event.fields) {
        line += ' ';
        line += name;
        line += '=';
        line += needsQuotes(value) ? quoted(value) : value;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string Trace::formatJson(const TraceEvent& event) {
    std::string line = "{\"t\":" + std::to_string(event.tick) + ",\"frame\":" + std::to_string(event.frame) +
                       ",\"event\":" + quoted(event.kind);
    for (const auto& [name, value] : event.fields) {
        line += "," + quoted(name) + ":";
        if (traceFieldType(name) == FieldType::text) {
            line += quoted(value);
        } else {
            // A number that is not one (a NaN coordinate) is null, not a text.
            line += isJsonNumber(value) ? value : "null";
        }
    }
    return line + "}";
}

void Trace::write(const TraceEvent& event) {
    const std::string line = jsonl_ ? formatJson(event) : formatText(event);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
}

}  // namespace sim
