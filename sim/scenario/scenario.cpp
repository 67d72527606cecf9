#include "sim/scenario/scenario.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sim/scenario/vehicle_fields.h"

namespace sim {

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and "quoted texts" (with \" and \\ escapes); a '#'
// outside quotes starts a comment.
bool tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token token{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    token.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.text += line[i++];
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
            tokens.push_back(token);
        } else {
            Token token;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                token.text += line[i++];
            }
            tokens.push_back(token);
        }
    }
    return true;
}

bool parseInteger(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || parsed < min || parsed > max) return false;
    value = parsed;
    return true;
}

bool parseFloat(const std::string& text, float& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return *end == '\0';
}

bool isPlainName(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return true;
}

std::string padButtonList() {
    std::string list;
    for (std::size_t index = 0; index < padButtonCount; ++index) {
        list += (list.empty() ? "" : ", ") + std::string(padButtonName(static_cast<PadButton>(index)));
    }
    return list;
}

std::string vehicleFieldList() {
    std::string list;
    for (const VehicleField& field : vehicleFields())
        list += (list.empty() ? "" : ", ") + std::string(field.name);
    return list;
}

// What one argument is, and where the parsed command keeps it.
enum class Arg {
    integer,       // a decimal integer in [min, max], unquoted: appended to numbers
    decimal,       // a decimal number: the next of position's x, y, z
    key,           // a key name or code: key
    padButton,     // a pad button's name: button
    name,          // a plain name (letters, digits, '_', '-'; at most 64): text
    optionalName,  // a name that may be left out (then the row's one word): text
    quoted,        // a "quoted text": text
    word,          // one of the row's words ("open|closed"): flag when it is the first
    vehicleField,  // a vehicle field the checks know: text
    value,         // any word: value
    path,          // a file relative to the scenario, which must be readable: text
    line,          // the rest of the line as written, or one quoted text: text
};

struct ArgumentRule {
    Arg kind;
    std::int64_t min = 0;
    std::int64_t max = 0;
    // word: the words it may be, '|'-separated; optionalName: the name taken
    // when it is left out.
    const char* words = nullptr;
};

ArgumentRule integer(std::int64_t min, std::int64_t max) { return {Arg::integer, min, max}; }
ArgumentRule argument(Arg kind, const char* words = nullptr) { return {kind, 0, 0, words}; }

// When a command may appear. Set-up shapes the world the plugin loads into;
// input and world changes run frames or reach the plugin, so set-up must come
// before the first of them.
enum class When { setUp, anyTime, startsTheRun };

struct CommandRow {
    const char* name;
    Op op;
    When when;
    std::vector<ArgumentRule> arguments;
    std::string usage;
};

constexpr std::int64_t anyTick = 0xFFFFFFFFll;
constexpr std::int64_t longestMs = 100000000;

// Every command of the language. A name may have several rows (its forms):
// the first whose arguments fit is taken, and a line that fits none is shown
// the usage of every form.
const std::vector<CommandRow>& commandTable() {
    static const ArgumentRule key = argument(Arg::key);
    static const ArgumentRule button = argument(Arg::padButton);
    static const ArgumentRule model = argument(Arg::optionalName, "SULTAN");
    static const std::vector<CommandRow> table = {
        {"screen", Op::Screen, When::setUp, {integer(1, 16384), integer(1, 16384)}, "screen W H"},
        {"frame-ms", Op::FrameMs, When::anyTime, {integer(0, 60000)}, "frame-ms N"},
        {"tick", Op::Tick, When::setUp, {integer(0, anyTick)}, "tick N"},
        {"on-foot", Op::OnFoot, When::setUp, {}, "on-foot"},
        {"in-vehicle", Op::InVehicle, When::setUp, {model}, "in-vehicle [MODEL]"},
        {"ini", Op::Ini, When::setUp, {argument(Arg::line)}, "ini LINE"},
        {"ini-file", Op::IniFile, When::setUp, {argument(Arg::path)}, "ini-file PATH"},
        {"model-load-frames",
         Op::ModelLoadFrames,
         When::anyTime,
         {integer(0, 1000000)},
         "model-load-frames N"},
        {"model-never-loads",
         Op::ModelNeverLoads,
         When::anyTime,
         {argument(Arg::name)},
         "model-never-loads NAME"},
        {"missing-model", Op::MissingModel, When::setUp, {argument(Arg::name)}, "missing-model NAME"},
        {"vehicle-limit", Op::VehicleLimit, When::setUp, {integer(0, 1000000)}, "vehicle-limit N"},
        {"key-repeat",
         Op::KeyRepeat,
         When::anyTime,
         {integer(1, 100000), integer(1, 100000)},
         "key-repeat DELAY RATE"},
        {"key-repeat", Op::KeyRepeatOff, When::anyTime, {argument(Arg::word, "off")}, "key-repeat off"},
        {"numlock", Op::NumLock, When::anyTime, {argument(Arg::word, "on|off")}, "numlock on|off"},
        {"press", Op::Press, When::startsTheRun, {key}, "press KEY"},
        {"release", Op::Release, When::startsTheRun, {key}, "release KEY"},
        {"repeat", Op::Repeat, When::startsTheRun, {key}, "repeat KEY"},
        {"tap", Op::Tap, When::startsTheRun, {key}, "tap KEY"},
        {"hold", Op::Hold, When::startsTheRun, {key, integer(0, longestMs)}, "hold KEY MS"},
        {"pad-press", Op::PadPress, When::startsTheRun, {button}, "pad-press BUTTON"},
        {"pad-release", Op::PadRelease, When::startsTheRun, {button}, "pad-release BUTTON"},
        {"pad-tap", Op::PadTap, When::startsTheRun, {button}, "pad-tap BUTTON"},
        {"pad-hold", Op::PadHold, When::startsTheRun, {button, integer(0, longestMs)}, "pad-hold BUTTON MS"},
        {"wait", Op::Wait, When::startsTheRun, {integer(0, longestMs)}, "wait MS"},
        {"frames", Op::Frames, When::startsTheRun, {integer(0, longestMs)}, "frames N"},
        {"enter-vehicle", Op::EnterVehicle, When::startsTheRun, {model}, "enter-vehicle [MODEL]"},
        {"leave-vehicle", Op::LeaveVehicle, When::startsTheRun, {}, "leave-vehicle"},
        {"damage", Op::Damage, When::startsTheRun, {}, "damage"},
        {"engine-health", Op::EngineHealth, When::startsTheRun, {integer(-4000, 1000)}, "engine-health N"},
        {"drown", Op::Drown, When::startsTheRun, {}, "drown"},
        // The first word of each pair sets the flag: open, on, out, start.
        {"pause-menu",
         Op::PauseMenu,
         When::startsTheRun,
         {argument(Arg::word, "open|close")},
         "pause-menu open|close"},
        {"loading-screen",
         Op::LoadingScreen,
         When::startsTheRun,
         {argument(Arg::word, "on|off")},
         "loading-screen on|off"},
        {"warning-message",
         Op::WarningMessage,
         When::startsTheRun,
         {argument(Arg::word, "on|off")},
         "warning-message on|off"},
        {"fade", Op::Fade, When::startsTheRun, {argument(Arg::word, "out|in")}, "fade out|in"},
        {"cutscene",
         Op::Cutscene,
         When::startsTheRun,
         {argument(Arg::word, "start|end")},
         "cutscene start|end"},
        {"switch", Op::Switch, When::startsTheRun, {argument(Arg::word, "start|end")}, "switch start|end"},
        {"wasted", Op::Wasted, When::startsTheRun, {}, "wasted"},
        {"busted", Op::Busted, When::startsTheRun, {}, "busted"},
        {"respawn", Op::Respawn, When::startsTheRun, {}, "respawn"},
        {"screenshot", Op::Screenshot, When::startsTheRun, {argument(Arg::name)}, "screenshot NAME"},
        {"scaleform-load-frames",
         Op::ScaleformLoadFrames,
         When::setUp,
         {integer(0, 1000000)},
         "scaleform-load-frames N"},
        {"game", Op::GameReload, When::startsTheRun, {argument(Arg::word, "reload")}, "game reload"},
        {"reload-order",
         Op::ReloadOrder,
         When::anyTime,
         {argument(Arg::word, "old-first|new-first")},
         "reload-order old-first|new-first"},
        {"dev-reload", Op::DevReload, When::startsTheRun, {}, "dev-reload"},
        {"ini-edit", Op::IniEdit, When::startsTheRun, {argument(Arg::line)}, "ini-edit LINE"},
        {"drop-model", Op::DropModel, When::startsTheRun, {argument(Arg::name)}, "drop-model NAME"},
        {"feed", Op::Feed, When::startsTheRun, {argument(Arg::word, "pause|resume")}, "feed pause|resume"},
        {"focus", Op::Focus, When::startsTheRun, {argument(Arg::word, "lost|back")}, "focus lost|back"},
    };
    return table;
}

// The checks, each written "expect NAME ARGUMENTS".
const std::vector<CommandRow>& expectationTable() {
    static const std::vector<CommandRow> table = {
        {"notify", Op::ExpectNotify, When::anyTime, {argument(Arg::quoted)}, "expect notify \"TEXT\""},
        {"no-notify", Op::ExpectNoNotify, When::anyTime, {}, "expect no-notify"},
        {"menu",
         Op::ExpectMenu,
         When::anyTime,
         {argument(Arg::word, "open|closed")},
         "expect menu open|closed"},
        {"selected",
         Op::ExpectSelected,
         When::anyTime,
         {argument(Arg::quoted)},
         "expect selected \"CAPTION\""},
        {"vehicle",
         Op::ExpectVehicle,
         When::anyTime,
         {argument(Arg::vehicleField), argument(Arg::value)},
         "expect vehicle FIELD VALUE (fields: " + vehicleFieldList() + ")"},
        {"on-foot", Op::ExpectOnFoot, When::anyTime, {}, "expect on-foot"},
        {"in-vehicle", Op::ExpectInVehicle, When::anyTime, {}, "expect in-vehicle"},
        {"position",
         Op::ExpectPosition,
         When::anyTime,
         {argument(Arg::decimal), argument(Arg::decimal), argument(Arg::decimal)},
         "expect position X Y Z"},
        {"vehicles", Op::ExpectVehicles, When::anyTime, {integer(0, 1000000)}, "expect vehicles N"},
    };
    return table;
}

// The rows of a table with this name, in table order (none when it has none).
std::vector<const CommandRow*> rowsNamed(const std::vector<CommandRow>& table, const std::string& name) {
    std::vector<const CommandRow*> rows;
    for (const CommandRow& row : table) {
        if (name == row.name) rows.push_back(&row);
    }
    return rows;
}

std::string namesOf(const std::vector<CommandRow>& table) {
    std::string names;
    for (const CommandRow& row : table) names += (names.empty() ? "" : ", ") + std::string(row.name);
    return names;
}

bool isOneOf(const std::string& word, const char* words, bool& first) {
    std::string rest = words;
    for (bool isFirst = true;; isFirst = false) {
        const std::size_t bar = rest.find('|');
        if (word == rest.substr(0, bar)) {
            first = isFirst;
            return true;
        }
        if (bar == std::string::npos) return false;
        rest.erase(0, bar + 1);
    }
}

// What the line around the arguments holds, for the arguments that need it.
struct LineContext {
    const std::string& rawRest;  // the line after the command's name, as written
    const std::string& baseDir;  // the scenario's folder, for relative paths
};

// A form whose argument is the rest of the line takes it as written, unless it
// is written as one quoted text (which keeps leading blanks).
bool takesTheLineAsWritten(const CommandRow& form, const std::string& rawRest) {
    const bool lineArgument = form.arguments.size() == 1 && form.arguments[0].kind == Arg::line;
    return lineArgument && (rawRest.empty() || rawRest[0] != '"');
}

enum class Fit { yes, no, wrong };  // wrong: fits no form, and error says why

// One argument into command. Fit::no leaves the message to the usage.
Fit parseArgument(const ArgumentRule& rule, const Token& token, const LineContext& context, Command& command,
                  int& decimals, std::string& error) {
    switch (rule.kind) {
        case Arg::integer: {
            std::int64_t value = 0;
            if (token.quoted || !parseInteger(token.text, rule.min, rule.max, value)) return Fit::no;
            command.numbers.push_back(value);
            return Fit::yes;
        }
        case Arg::decimal:
            if (decimals == 3 || !parseFloat(token.text, command.position[decimals])) return Fit::no;
            ++decimals;
            return Fit::yes;
        case Arg::key: {
            const PhysicalKey* key = token.quoted ? nullptr : findPhysicalKey(token.text);
            if (key == nullptr) {
                error = "unknown key '" + token.text + "'";
                return Fit::wrong;
            }
            command.key = key;
            return Fit::yes;
        }
        case Arg::padButton: {
            if (token.quoted) return Fit::no;
            const auto button = padButtonFromName(token.text);
            if (!button) {
                error = "unknown pad button '" + token.text + "' (" + padButtonList() + ")";
                return Fit::wrong;
            }
            command.button = *button;
            return Fit::yes;
        }
        case Arg::name:
        case Arg::optionalName:
            if (!isPlainName(token.text)) return Fit::no;
            command.text = token.text;
            return Fit::yes;
        case Arg::quoted:
            if (!token.quoted) return Fit::no;
            command.text = token.text;
            return Fit::yes;
        case Arg::word:
            return isOneOf(token.text, rule.words, command.flag) ? Fit::yes : Fit::no;
        case Arg::vehicleField:
            if (findVehicleField(token.text) == nullptr) return Fit::no;
            command.text = token.text;
            return Fit::yes;
        case Arg::value:
            command.value = token.text;
            return Fit::yes;
        case Arg::path: {
            const std::string& path = token.text;
            command.text = (!path.empty() && path[0] == '/') ? path : context.baseDir + path;
            std::ifstream probe(command.text, std::ios::binary);
            if (!probe) {
                error = "cannot read ini file '" + command.text + "'";
                return Fit::wrong;
            }
            return Fit::yes;
        }
        case Arg::line:
            // Split into words only when written as a quoted text.
            if (!token.quoted) return Fit::no;
            command.text = token.text;
            return Fit::yes;
    }
    return Fit::no;
}

// Fills command from one form's arguments.
Fit parseForm(const CommandRow& row, const std::vector<Token>& tokens, const LineContext& context,
              Command& command, std::string& error) {
    const auto& args = row.arguments;
    if (takesTheLineAsWritten(row, context.rawRest)) {
        command.text = context.rawRest;  // comments included: it is the ini file's text
        return Fit::yes;
    }
    std::size_t required = 0;
    for (const ArgumentRule& arg : args) required += arg.kind == Arg::optionalName ? 0 : 1;
    if (tokens.size() < required || tokens.size() > args.size()) return Fit::no;
    int decimals = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i >= tokens.size()) {
            command.text = args[i].words;  // an optional name left out
            continue;
        }
        const Fit fit = parseArgument(args[i], tokens[i], context, command, decimals, error);
        if (fit != Fit::yes) return fit;
    }
    return Fit::yes;
}

// The first of a name's forms that fits the arguments; nullptr, with a message,
// when none does.
const CommandRow* parseForms(const std::vector<const CommandRow*>& forms, const std::vector<Token>& tokens,
                             const LineContext& context, Command& command, std::string& error) {
    std::string usage;
    for (const CommandRow* form : forms) {
        Command attempt = command;
        const Fit fit = parseForm(*form, tokens, context, attempt, error);
        if (fit == Fit::wrong) return nullptr;
        if (fit == Fit::yes) {
            attempt.op = form->op;
            command = attempt;
            return form;
        }
        usage += (usage.empty() ? "" : " | ") + form->usage;
    }
    error = "usage: " + usage;
    return nullptr;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const CommandRow* rowOf(Op op) {
    for (const auto* table : {&commandTable(), &expectationTable()}) {
        for (const CommandRow& row : *table) {
            if (row.op == op) return &row;
        }
    }
    return nullptr;
}

}  // namespace

bool startsTheRun(Op op) {
    const CommandRow* row = rowOf(op);
    return row != nullptr && row->when == When::startsTheRun;
}

bool parseScenario(const std::string& text, const std::string& path, Scenario& scenario, std::string& error) {
    scenario.path = path;
    scenario.commands.clear();
    const std::string baseDir = directoryOf(path);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool running = false;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto fail = [&](const std::string& message) {
            error = path + ":" + std::to_string(number) + ": " + message;
            return false;
        };
        // The name first: an ini line is the ini file's text, and is split
        // into words only when it is one quoted text.
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::size_t nameEnd = line.find_first_of(" \t", start);
        const std::string name =
            line.substr(start, nameEnd == std::string::npos ? std::string::npos : nameEnd - start);
        std::string rawRest;
        if (nameEnd != std::string::npos) {
            const std::size_t restStart = line.find_first_not_of(" \t", nameEnd);
            if (restStart != std::string::npos) rawRest = line.substr(restStart);
        }
        const bool isExpectation = name == "expect";
        std::vector<const CommandRow*> forms = rowsNamed(commandTable(), name);
        if (forms.empty() && !isExpectation) return fail("unknown command '" + name + "'");

        std::vector<Token> tokens;
        std::string tokenError;
        const bool asWritten = !forms.empty() && takesTheLineAsWritten(*forms[0], rawRest);
        if (!asWritten && !tokenize(rawRest, tokens, tokenError)) return fail(tokenError);
        if (isExpectation) {
            if (tokens.empty()) return fail("usage: expect WHAT ...");
            forms = rowsNamed(expectationTable(), tokens[0].text);
            if (forms.empty()) {
                return fail("unknown expectation '" + tokens[0].text + "' (" + namesOf(expectationTable()) +
                            ")");
            }
            tokens.erase(tokens.begin());
        }

        Command command;
        command.line = number;
        std::string argumentError;
        const CommandRow* form =
            parseForms(forms, tokens, LineContext{rawRest, baseDir}, command, argumentError);
        if (form == nullptr) return fail(argumentError);
        if (form->when == When::setUp && running) {
            return fail("'" + name + "' is set-up and must come before the first frame");
        }
        if (form->when == When::startsTheRun) running = true;
        scenario.commands.push_back(command);
    }
    return true;
}

bool loadScenario(const std::string& path, Scenario& scenario, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot read the scenario file";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseScenario(text.str(), path, scenario, error);
}

}  // namespace sim
