// docs/scenarios.md against the simulator: the vehicle fields it names are the
// ones the checks know, the trace's example lines are lines the simulator
// wrote into a golden, and its table of JSON types is the trace's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/scenario/trace.h"
#include "sim/scenario/vehicle_fields.h"
#include "tests/support/test_paths.h"

namespace {

// Reads the file's bytes unchanged; a file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Splits on newlines and drops them. A last line with no newline is kept, and a final newline adds
// no empty line; a CR before the newline stays in the line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The lines of docs/scenarios.md from the first that starts with start on.
std::vector<std::string> docsFrom(const std::string& start) {
    const std::vector<std::string> lines = linesOf(readFile(VALTRANE_SCENARIO_DOCS));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind with position 0 tests whether the line starts with start. The result runs from
        // that line to the end of the file, so later sections come too; it is empty when no line
        // starts with it.
        if (lines[i].rfind(start, 0) == 0)
            return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
    }
    return {};
}

// From the first line starting with the trace heading to the end of the file.
std::vector<std::string> traceSection() { return docsFrom("## The trace"); }

// The `names` in text, in order.
std::vector<std::string> quotedNames(const std::string& text) {
    std::vector<std::string> names;
    // Takes backticks in pairs and skips the text between pairs, so "`a` and `b`" gives a and b. A
    // last backtick with no partner is dropped.
    for (std::size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open)) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        names.push_back(text.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return names;
}

// The paragraph runs from the line starting with "Vehicle fields:" up to the first empty line,
// joined with blanks so that a name split across lines stays whole.
TEST(ScenarioDocs, TheVehicleFieldsAreTheOnesTheChecksKnow) {
    std::string paragraph;
    for (const std::string& line : docsFrom("Vehicle fields:")) {
        if (line.empty()) break;
        paragraph += line + " ";
    }
    const std::vector<std::string> documented = quotedNames(paragraph);
    std::set<std::string> known;
    for (const sim::VehicleField& field : sim::vehicleFields()) known.insert(field.name);
    // Comparing sets ignores order and repeats, and the size check below catches a name written
    // twice.
    EXPECT_EQ(std::set<std::string>(documented.begin(), documented.end()), known);
    EXPECT_EQ(documented.size(), known.size()) << "a field named twice";
}

TEST(ScenarioDocs, EveryExampleLineIsALineOfAGolden) {
    std::set<std::string> goldenLines;
    // Lines from every file in the goldens folder go into one set, so an example may match a line
    // of any golden.
    for (const auto& entry : std::filesystem::directory_iterator(VALTRANE_GOLDENS)) {
        for (const std::string& line : linesOf(readFile(entry.path()))) goldenLines.insert(line);
    }
    ASSERT_FALSE(goldenLines.empty());
    int examples = 0;
    bool inBlock = false;
    for (const std::string& line : traceSection()) {
        // A fence line, with or without a language after it, switches between inside and outside a
        // block and is not an example itself.
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
        } else if (inBlock) {
            ++examples;
            EXPECT_EQ(goldenLines.count(line), 1u) << "no golden holds the documented line\n" << line;
        }
    }
    // At least two examples are required, so an empty or missing section cannot pass with nothing
    // checked.
    EXPECT_GE(examples, 2);
}

// The `names` of the table row that starts with "| type |".
std::set<std::string> documentedNames(const char* type) {
    // For example, type "number" gives the prefix "| number |".
    const std::string start = std::string("| ") + type + " |";
    std::set<std::string> names;
    for (const std::string& line : traceSection()) {
        if (line.rfind(start, 0) != 0) continue;
        for (const std::string& name : quotedNames(line)) names.insert(name);
    }
    return names;
}

TEST(ScenarioDocs, TheTypeTableListsEachFieldUnderItsType) {
    // t, frame and event are written on every line without being in traceFields, so they are
    // seeded here; each listed field then goes into the set for its type.
    std::set<std::string> numbers = {"t", "frame"};
    std::set<std::string> texts = {"event"};
    for (const sim::TraceField& field : sim::traceFields()) {
        (field.type == sim::FieldType::number ? numbers : texts).insert(field.name);
    }
    EXPECT_EQ(documentedNames("number"), numbers);
    EXPECT_EQ(documentedNames("string"), texts);
}

}  // namespace
