// The trace's two formats: each event kind as a text line and as a JSON line,
// quoting and escapes, and JSON types fixed by the field's name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>

#include "sim/host/sim_runtime.h"
#include "sim/scenario/runner.h"
#include "sim/scenario/scenario.h"
#include "sim/scenario/trace.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/read_stream.h"
#include "tests/support/test_paths.h"

namespace {

// One event and the exact text line and JSON line it must format to.
struct FormatCase {
    const char* name;
    sim::TraceEvent event;
    const char* text;
    const char* json;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// A text line is the frame right-aligned in 6 columns, the time in 11, two blanks, then the kind
// in 9 columns and a blank. A kind longer than that pushes the fields right, and a line with no
// fields ends at the kind. In JSON a field's type comes from its name: vehicle, x, id and driver
// are numbers, while plate, proofs, key and result stay strings even when they are all digits.
const FormatCase formatCases[] = {
    {"Runtime",
     {1000000, 0, "runtime", {{"what", "script registered"}}},
     R"(     0    1000000  runtime   what="script registered")",
     R"({"t":1000000,"frame":0,"event":"runtime","what":"script registered"})"},
    {"File",
     {1000016, 1, "file", {{"what", "opened Valtrane.ini"}}},
     R"(     1    1000016  file      what="opened Valtrane.ini")",
     R"({"t":1000016,"frame":1,"event":"file","what":"opened Valtrane.ini"})"},
    {"KeyByName",
     {1000016, 1, "key", {{"key", "F3"}, {"action", "press"}}},
     R"(     1    1000016  key       key=F3 action=press)",
     R"({"t":1000016,"frame":1,"event":"key","key":"F3","action":"press"})"},
    {"KeyByCodeIsStillText",
     {1000016, 1, "key", {{"key", "255"}, {"action", "repeat"}}},
     R"(     1    1000016  key       key=255 action=repeat)",
     R"({"t":1000016,"frame":1,"event":"key","key":"255","action":"repeat"})"},
    {"Pad",
     {1000016, 1, "pad", {{"button", "DPAD_UP"}, {"action", "release"}}},
     R"(     1    1000016  pad       button=DPAD_UP action=release)",
     R"({"t":1000016,"frame":1,"event":"pad","button":"DPAD_UP","action":"release"})"},
    {"GameControlIsWiderThanTheKindColumn",
     {1000032, 2, "game-control", {{"id", "177"}, {"name", "INPUT_CELLPHONE_CANCEL"}}},
     R"(     2    1000032  game-control id=177 name=INPUT_CELLPHONE_CANCEL)",
     R"({"t":1000032,"frame":2,"event":"game-control","id":177,"name":"INPUT_CELLPHONE_CANCEL"})"},
    {"Notify",
     {1000272, 17, "notify", {{"text", "Visit ~o~valtrane.dev"}}},
     R"(    17    1000272  notify    text="Visit ~o~valtrane.dev")",
     R"({"t":1000272,"frame":17,"event":"notify","text":"Visit ~o~valtrane.dev"})"},
    {"Sound",
     {1000272, 17, "sound", {{"name", "SELECT"}, {"set", "HUD_FRONTEND_DEFAULT_SOUNDSET"}}},
     R"(    17    1000272  sound     name=SELECT set=HUD_FRONTEND_DEFAULT_SOUNDSET)",
     R"({"t":1000272,"frame":17,"event":"sound","name":"SELECT","set":"HUD_FRONTEND_DEFAULT_SOUNDSET"})"},
    {"MenuShown",
     {1000272, 17, "menu", {{"shown", "Drift Mode [On/Off]"}}},
     R"(    17    1000272  menu      shown="Drift Mode [On/Off]")",
     R"({"t":1000272,"frame":17,"event":"menu","shown":"Drift Mode [On/Off]"})"},
    {"MenuSelected",
     {1000944, 59, "menu", {{"selected", "Fix Car"}}},
     R"(    59    1000944  menu      selected="Fix Car")",
     R"({"t":1000944,"frame":59,"event":"menu","selected":"Fix Car"})"},
    {"MenuHiddenHasAnEmptyText",
     {1001200, 75, "menu", {{"hidden", ""}}},
     R"(    75    1001200  menu      hidden="")",
     R"({"t":1001200,"frame":75,"event":"menu","hidden":""})"},
    {"Appear",
     {1000000,
      0,
      "appear",
      {{"vehicle", "512"},
       {"model", "SULTAN"},
       {"x", "200.00"},
       {"y", "-935.00"},
       {"z", "30.50"},
       {"heading", "0.00"}}},
     R"(     0    1000000  appear    vehicle=512 model=SULTAN x=200.00 y=-935.00 z=30.50 heading=0.00)",
     R"({"t":1000000,"frame":0,"event":"appear","vehicle":512,"model":"SULTAN","x":200.00,"y":-935.00,)"
     R"("z":30.50,"heading":0.00})"},
    {"SpawnOfAnUnknownModel",
     {1003600,
      225,
      "spawn",
      {{"vehicle", "513"},
       {"model", "0x0000BEEF"},
       {"x", "0.50"},
       {"y", "-0.25"},
       {"z", "10.00"},
       {"heading", "359.99"}}},
     R"(   225    1003600  spawn     vehicle=513 model=0x0000BEEF x=0.50 y=-0.25 z=10.00 heading=359.99)",
     R"({"t":1003600,"frame":225,"event":"spawn","vehicle":513,"model":"0x0000BEEF","x":0.50,"y":-0.25,)"
     R"("z":10.00,"heading":359.99})"},
    {"VehicleProofsAreAlwaysText",
     {1007024, 439, "vehicle", {{"vehicle", "514"}, {"proofs", "11111111"}}},
     R"(   439    1007024  vehicle   vehicle=514 proofs=11111111)",
     R"({"t":1007024,"frame":439,"event":"vehicle","vehicle":514,"proofs":"11111111"})"},
    {"VehicleProofsWithALeadingZero",
     {1007584, 474, "vehicle", {{"vehicle", "514"}, {"proofs", "01111111"}}},
     R"(   474    1007584  vehicle   vehicle=514 proofs=01111111)",
     R"({"t":1007584,"frame":474,"event":"vehicle","vehicle":514,"proofs":"01111111"})"},
    {"VehiclePlateOfDigits",
     {1003600, 225, "vehicle", {{"vehicle", "513"}, {"plate", "12345"}}},
     R"(   225    1003600  vehicle   vehicle=513 plate=12345)",
     R"({"t":1003600,"frame":225,"event":"vehicle","vehicle":513,"plate":"12345"})"},
    {"VehicleColour",
     {1003600, 225, "vehicle", {{"vehicle", "513"}, {"colour", "100,0,255"}}},
     R"(   225    1003600  vehicle   vehicle=513 colour=100,0,255)",
     R"({"t":1003600,"frame":225,"event":"vehicle","vehicle":513,"colour":"100,0,255"})"},
    {"VehicleFlag",
     {1007024, 439, "vehicle", {{"vehicle", "514"}, {"invincible", "1"}}},
     R"(   439    1007024  vehicle   vehicle=514 invincible=1)",
     R"({"t":1007024,"frame":439,"event":"vehicle","vehicle":514,"invincible":1})"},
    {"VehicleGrip",
     {1007024, 439, "vehicle", {{"vehicle", "514"}, {"grip", "reduced"}}},
     R"(   439    1007024  vehicle   vehicle=514 grip=reduced)",
     R"({"t":1007024,"frame":439,"event":"vehicle","vehicle":514,"grip":"reduced"})"},
    {"VehicleDriver",
     {1000000, 0, "vehicle", {{"vehicle", "512"}, {"driver", "0"}}},
     R"(     0    1000000  vehicle   vehicle=512 driver=0)",
     R"({"t":1000000,"frame":0,"event":"vehicle","vehicle":512,"driver":0})"},
    {"Ped",
     {1000100, 6, "ped", {{"ped", "256"}, {"entering", "512"}}},
     R"(     6    1000100  ped       ped=256 entering=512)",
     R"({"t":1000100,"frame":6,"event":"ped","ped":256,"entering":512})"},
    {"Teleport",
     {1002000, 125, "teleport", {{"entity", "512"}, {"x", "832.00"}, {"y", "-3108.00"}, {"z", "7.00"}}},
     R"(   125    1002000  teleport  entity=512 x=832.00 y=-3108.00 z=7.00)",
     R"({"t":1002000,"frame":125,"event":"teleport","entity":512,"x":832.00,"y":-3108.00,"z":7.00})"},
    {"Settle",
     {1003600, 225, "settle", {{"vehicle", "513"}, {"z", "30.50"}}},
     R"(   225    1003600  settle    vehicle=513 z=30.50)",
     R"({"t":1003600,"frame":225,"event":"settle","vehicle":513,"z":30.50})"},
    {"Released",
     {1004240, 265, "released", {{"vehicle", "513"}}},
     R"(   265    1004240  released  vehicle=513)",
     R"({"t":1004240,"frame":265,"event":"released","vehicle":513})"},
    {"Model",
     {1003552, 222, "model", {{"model", "FUTO"}, {"state", "requested"}}},
     R"(   222    1003552  model     model=FUTO state=requested)",
     R"({"t":1003552,"frame":222,"event":"model","model":"FUTO","state":"requested"})"},
    {"ScreenshotIsWiderThanTheKindColumn",
     {1000464, 29, "screenshot", {{"file", "menu-open.png"}}},
     R"(    29    1000464  screenshot file=menu-open.png)",
     R"({"t":1000464,"frame":29,"event":"screenshot","file":"menu-open.png"})"},
    {"Native",
     {1000050,
      1,
      "native",
      {{"name", "isPedInAnyVehicle"}, {"hash", "0x997ABD671D25CA0B"}, {"args", "256 1"}, {"result", "1"}}},
     R"(     1    1000050  native    name=isPedInAnyVehicle hash=0x997ABD671D25CA0B args="256 1" result=1)",
     R"({"t":1000050,"frame":1,"event":"native","name":"isPedInAnyVehicle","hash":"0x997ABD671D25CA0B",)"
     R"("args":"256 1","result":"1"})"},
    {"NativeWithoutArguments",
     {1000050,
      1,
      "native",
      {{"name", "playerPedId"}, {"hash", "0xD80958FC74E988A6"}, {"args", ""}, {"result", "256"}}},
     R"(     1    1000050  native    name=playerPedId hash=0xD80958FC74E988A6 args="" result=256)",
     R"({"t":1000050,"frame":1,"event":"native","name":"playerPedId","hash":"0xD80958FC74E988A6",)"
     R"("args":"","result":"256"})"},
    // Quoting: a text value is quoted when it is empty or holds a blank, a
    // quote, '=' or a control character; both formats escape the same way.
    {"QuoteAndBackslash",
     {5, 1, "notify", {{"text", R"(say "hi" \o/)"}}},
     R"(     1          5  notify    text="say \"hi\" \\o/")",
     R"({"t":5,"frame":1,"event":"notify","text":"say \"hi\" \\o/"})"},
    {"BackslashAloneNeedsNoQuotesInText",
     {5, 1, "vehicle", {{"vehicle", "1"}, {"plate", R"(A\B)"}}},
     R"(     1          5  vehicle   vehicle=1 plate=A\B)",
     R"({"t":5,"frame":1,"event":"vehicle","vehicle":1,"plate":"A\\B"})"},
    {"EqualsSign",
     {5, 1, "notify", {{"text", "a=b"}}},
     R"(     1          5  notify    text="a=b")",
     R"({"t":5,"frame":1,"event":"notify","text":"a=b"})"},
    {"ControlCharacters",
     {5, 1, "notify", {{"text", "a\nb\tc\x01\x7f"}}},
     R"(     1          5  notify    text="a\nb\u0009c\u0001\u007f")",
     R"({"t":5,"frame":1,"event":"notify","text":"a\nb\u0009c\u0001\u007f"})"},
    {"Utf8PassesAsItIs",
     {5, 1, "notify", {{"text", "Caf\xc3\xa9"}}},
     "     1          5  notify    text=Caf\xc3\xa9",
     "{\"t\":5,\"frame\":1,\"event\":\"notify\",\"text\":\"Caf\xc3\xa9\"}"},
    // Types by name, not by look.
    {"ANumberFieldThatIsNoNumberIsNull",
     {5, 1, "teleport", {{"entity", "7"}, {"x", "nan"}, {"y", "-inf"}, {"z", "007"}}},
     R"(     1          5  teleport  entity=7 x=nan y=-inf z=007)",
     R"({"t":5,"frame":1,"event":"teleport","entity":7,"x":null,"y":null,"z":null})"},
    {"AnUnknownFieldIsText",
     {5, 1, "later", {{"count", "3"}}},
     R"(     1          5  later     count=3)",
     R"({"t":5,"frame":1,"event":"later","count":"3"})"},
    {"NoFields",
     {4294967295u, 18446744073709551615ull, "runtime", {}},
     "18446744073709551615 4294967295  runtime",
     R"({"t":4294967295,"frame":18446744073709551615,"event":"runtime"})"},
};

class TraceFormat : public testing::TestWithParam<FormatCase> {};

// Both formats are checked on the same row, so each case pins the text and JSON form of one event.
TEST_P(TraceFormat, TextLine) { EXPECT_EQ(sim::Trace::formatText(GetParam().event), GetParam().text); }

TEST_P(TraceFormat, JsonLine) { EXPECT_EQ(sim::Trace::formatJson(GetParam().event), GetParam().json); }

INSTANTIATE_TEST_SUITE_P(Table, TraceFormat, testing::ValuesIn(formatCases),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.name);
                         });

// Writes the same event twice in each format and expects exactly the two formatted lines, each
// ending in a newline.
TEST(TraceWrite, OneLinePerEventInTheChosenFormat) {
    const sim::TraceEvent event{5, 1, "notify", {{"text", "x"}}};
    for (const bool jsonl : {false, true}) {
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        sim::Trace trace(out, jsonl);
        trace.write(event);
        trace.write(event);
        // Goes back to the start of the file to read back what the trace wrote; 255 bytes hold
        // both short lines.
        std::rewind(out);
        char written[256] = {};
        // The buffer keeps one byte free, so the text read is always followed by a zero.
        const std::size_t size = std::fread(written, 1, sizeof written - 1, out);
        std::fclose(out);
        const std::string line = jsonl ? sim::Trace::formatJson(event) : sim::Trace::formatText(event);
        EXPECT_EQ(std::string(written, size), line + "\n" + line + "\n");
    }
}

// One member of a JSON line as the trace writes it: its name, and whether its
// value was a string, a number or null.
struct Member {
    // The member's name with escapes removed.
    std::string name;
    // 's' for a quoted string, '0' for null, 'n' for any other unquoted value.
    char kind;  // 's', 'n' or '0'
};

bool readJsonString(const std::string& line, std::size_t& i, std::string& text) {
    if (i >= line.size() || line[i] != '"') return false;
    for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\') ++i;
        if (i < line.size()) text += line[i];
    }
    return i++ < line.size();
}

// The members of a flat JSON object, or false when the line is not one.
bool readJsonLine(const std::string& line, std::vector<Member>& members) {
    std::size_t i = 0;
    if (line.empty() || line[i++] != '{') return false;
    while (i < line.size()) {
        Member member;
        if (!readJsonString(line, i, member.name) || i >= line.size() || line[i++] != ':') return false;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            if (!readJsonString(line, i, value)) return false;
            member.kind = 's';
        } else {
            while (i < line.size() && line[i] != ',' && line[i] != '}') value += line[i++];
            if (value.empty()) return false;
            member.kind = value == "null" ? '0' : 'n';
        }
        members.push_back(member);
        if (i >= line.size()) return false;
        if (line[i++] == '}') return i == line.size();
    }
    return false;
}

// A linear search of the listed trace fields by name.
bool listed(const std::string& name) {
    for (const sim::TraceField& field : sim::traceFields()) {
        if (name == field.name) return true;
    }
    return false;
}

// Every example played with --jsonl --natives: each field its events carry is
// one the trace lists, with a value of the listed type (never null: the
// examples hold no NaN).
class ExampleTrace : public testing::TestWithParam<const char*> {};

// Runs one example scenario with JSON output and native calls traced, then checks the type of
// every member of every line.
TEST_P(ExampleTrace, EveryFieldIsListedAndHasItsListedType) {
    sim::Scenario scenario;
    std::string error;
    std::string name = GetParam();  // a test name, '_' for the file's '-'
    // Test names use '_' where the file names have '-', so failed_spawn loads failed-spawn.scn.
    for (char& c : name) c = c == '_' ? '-' : c;
    ASSERT_TRUE(sim::loadScenario(std::string(VALTRANE_EXAMPLES) + "/" + name + ".scn", scenario, error))
        << error;
    // Puts the plugin back as it was first loaded, so one example's run leaves nothing behind for
    // the next.
    resetToFreshLoad();  // as a fresh process would load it
    sim::RunOptions options;
    options.jsonl = true;
    options.natives = true;
    // Unlike a loader that does nothing, this one loads and unloads the plugin in the current
    // runtime, so its events and native calls reach the trace.
    const sim::PluginLoader loader{[](std::string&) {
                                       sim::Runtime::current()->loadPlugin();
                                       return true;
                                   },
                                   [] { sim::Runtime::current()->unloadPlugin(); }};
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(sim::runScenario(scenario, options, loader, out, err), sim::exitPassed);
    const std::string trace = testing_support::readAll(out);
    std::fclose(out);
    std::fclose(err);

    // A line per field that breaks the rule, the first of each (a run has
    // tens of thousands of lines).
    const Member head[] = {{"t", 'n'}, {"frame", 'n'}, {"event", 's'}};
    std::set<std::string> reported;
    int lines = 0;
    // Splits the trace at each newline; text after the last newline is not checked.
    for (std::size_t start = 0, end; (end = trace.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = trace.substr(start, end - start);
        ++lines;
        std::vector<Member> members;
        // The first line that is not a flat object of at least three members ends the test.
        ASSERT_TRUE(readJsonLine(line, members) && members.size() >= 3) << line;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Member& m = members[i];
            // The first three are checked by position and the rest by whether the trace lists
            // their name.
            const bool known = i < 3 ? m.name == head[i].name : listed(m.name);
            // A listed number field wants 'n' and anything else 's', so a null never matches.
            const char wanted = i < 3                                                   ? head[i].kind
                                : sim::traceFieldType(m.name) == sim::FieldType::number ? 'n'
                                                                                        : 's';
            // insert fails for a name already reported, so each failing field is reported once. A
            // field that passes is not recorded and can still fail on a later line.
            if ((known && m.kind == wanted) || !reported.insert(m.name).second) continue;
            ADD_FAILURE() << "field '" << m.name << "' " << (known ? "has another type" : "is not listed")
                          << ": " << line;
        }
    }
    // More than 100 lines shows that the run wrote a real trace and not a nearly empty one.
    EXPECT_GT(lines, 100);
}

// Each name is an example file with '-' written as '_', since a test name cannot hold '-'.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleTrace,
                         testing::Values("tour", "kuruma", "failed_spawn", "custom_keys", "first_frames",
                                         "missing_ini"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
