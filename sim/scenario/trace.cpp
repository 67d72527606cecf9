#include "sim/scenario/trace.h"

#include <cctype>
#include <cinttypes>

namespace sim {

namespace {

bool looksNumeric(const std::string& value) {
    if (value.empty()) return false;
    std::size_t i = value[0] == '-' ? 1 : 0;
    if (i == value.size()) return false;
    bool digits = false;
    bool point = false;
    for (; i < value.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(value[i]))) {
            digits = true;
        } else if (value[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // JSON numbers have no leading zeros ("007" stays a text).
    const std::size_t first = value[0] == '-' ? 1 : 0;
    if (value.size() > first + 1 && value[first] == '0' && value[first + 1] != '.') return false;
    return digits && value.back() != '.';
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
    std::string line = "{\"t\":" + std::to_string(event.tick) +
                       ",\"frame\":" + std::to_string(event.frame) +
                       ",\"event\":" + quoted(event.kind);
    for (const auto& [name, value] : event.fields) {
        line += "," + quoted(name) + ":" + (looksNumeric(value) ? value : quoted(value));
    }
    return line + "}";
}

void Trace::write(const TraceEvent& event) {
    const std::string line = jsonl_ ? formatJson(event) : formatText(event);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
}

}  // namespace sim
