// The simulator's trace: one line per event, as plain text or as JSON lines.
// The same run always gives the same bytes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sim/common/trace_event.h"

namespace sim {

// A field's type in JSON lines. It is fixed by the field's name, whatever the
// value looks like, so that one schema reads every line: a plate of digits
// stays a string, and proofs are always eight digits in a string.
enum class FieldType { number, text };

struct TraceField {
    const char* name;
    FieldType type;
};

// Every field name the simulator's events carry, with its type. A name not
// listed is written as text.
const std::vector<TraceField>& traceFields();
FieldType traceFieldType(const std::string& name);

class Trace {
public:
    Trace(std::FILE* out, bool jsonl) : out_(out), jsonl_(jsonl) {}
    void write(const TraceEvent& event);

    static std::string formatText(const TraceEvent& event);
    static std::string formatJson(const TraceEvent& event);

private:
    std::FILE* out_;
    bool jsonl_;
};

}  // namespace sim
