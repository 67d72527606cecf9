// The trace as docs/scenarios.md describes it: its example lines are lines the
// simulator wrote into a golden, and its table of JSON types is the trace's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/scenario/trace.h"

namespace {

// The file's bytes unchanged; an unopened file gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One entry per line without its newline; a final newline adds no empty line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The lines of docs/scenarios.md from its trace section on.
std::vector<std::string> traceSection() {
    const std::vector<std::string> lines = linesOf(readFile(VALTRANE_SCENARIO_DOCS));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The heading must be the whole line, not just its start; with no such line the section is
        // empty and the example test below fails its count.
        if (lines[i] == "## The trace") return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
    }
    return {};
}

// Each line inside a fenced block in the trace section must be a line of some file in the goldens
// folder.
TEST(TraceDocs, EveryExampleLineIsALineOfAGolden) {
    std::set<std::string> goldenLines;
    for (const auto& entry : std::filesystem::directory_iterator(VALTRANE_GOLDENS)) {
        for (const std::string& line : linesOf(readFile(entry.path()))) goldenLines.insert(line);
    }
    ASSERT_FALSE(goldenLines.empty());
    int examples = 0;
    bool inBlock = false;
    for (const std::string& line : traceSection()) {
        // A fence line toggles the block state and is not counted as an example.
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
        } else if (inBlock) {
            ++examples;
            EXPECT_EQ(goldenLines.count(line), 1u) << "no golden holds the documented line\n" << line;
        }
    }
    // Requires at least two examples, so the check does not pass with nothing compared.
    EXPECT_GE(examples, 2);
}

// The `names` of the table row that starts with "| type |".
std::set<std::string> documentedNames(const char* type) {
    // Only rows starting with "| number |" or "| string |" are read, and every backticked name in
    // such a row is collected.
    const std::string start = std::string("| ") + type + " |";
    std::set<std::string> names;
    for (const std::string& line : traceSection()) {
        if (line.rfind(start, 0) != 0) continue;
        for (std::size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
            const std::size_t close = line.find('`', open + 1);
            names.insert(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return names;
}

// The documented number and string rows must match the fields' types: t and frame seeded as
// numbers, event as text, and the rest taken from traceFields.
TEST(TraceDocs, TheTypeTableListsEachFieldUnderItsType) {
    std::set<std::string> numbers = {"t", "frame"};
    std::set<std::string> texts = {"event"};
    for (const sim::TraceField& field : sim::traceFields()) {
        (field.type == sim::FieldType::number ? numbers : texts).insert(field.name);
    }
    EXPECT_EQ(documentedNames("number"), numbers);
    EXPECT_EQ(documentedNames("string"), texts);
}

}  // namespace
