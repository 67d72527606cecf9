#include "sim/scenario/scenario.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "sim/scenario/key_names.h"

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

bool parseInteger(const std::string& text, std::int64_t min, std::int64_t max,
                  std::int64_t& value) {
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

struct CommandInfo {
    Op op;
    const char* usage;
};

const std::map<std::string, CommandInfo>& commandTable() {
    static const std::map<std::string, CommandInfo> table = {
        {"screen", {Op::Screen, "screen W H"}},
        {"frame-ms", {Op::FrameMs, "frame-ms N"}},
        {"tick", {Op::Tick, "tick N"}},
        {"on-foot", {Op::OnFoot, "on-foot"}},
        {"in-vehicle", {Op::InVehicle, "in-vehicle [MODEL]"}},
        {"ini", {Op::Ini, "ini LINE"}},
        {"ini-file", {Op::IniFile, "ini-file PATH"}},
        {"model-load-frames", {Op::ModelLoadFrames, "model-load-frames N"}},
        {"missing-model", {Op::MissingModel, "missing-model NAME"}},
        {"vehicle-limit", {Op::VehicleLimit, "vehicle-limit N"}},
        {"key-repeat", {Op::KeyRepeat, "key-repeat DELAY RATE | key-repeat off"}},
        {"press", {Op::Press, "press KEY"}},
        {"release", {Op::Release, "release KEY"}},
        {"repeat", {Op::Repeat, "repeat KEY"}},
        {"tap", {Op::Tap, "tap KEY"}},
        {"hold", {Op::Hold, "hold KEY MS"}},
        {"wait", {Op::Wait, "wait MS"}},
        {"frames", {Op::Frames, "frames N"}},
        {"enter-vehicle", {Op::EnterVehicle, "enter-vehicle [MODEL]"}},
        {"leave-vehicle", {Op::LeaveVehicle, "leave-vehicle"}},
        {"damage", {Op::Damage, "damage"}},
        {"screenshot", {Op::Screenshot, "screenshot NAME"}},
        {"expect", {Op::ExpectNotify, "expect WHAT ..."}},
    };
    return table;
}

const char* const vehicleFields[] = {
    "model", "plate", "colour", "grip", "invincible", "proofs", "tyres-can-burst",
    "wheels-can-break", "can-be-visibly-damaged", "damaged", "driver", "on-ground",
};

bool isVehicleField(const std::string& field) {
    for (const char* known : vehicleFields) {
        if (field == known) return true;
    }
    return false;
}

bool isPlainName(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return true;
}

// Fills command from the words after the command's name; false with a message
// when they do not fit.
bool parseArguments(const std::string& name, const std::vector<Token>& args, Command& command,
                    const std::string& rawRest, const std::string& baseDir, std::string& error) {
    const CommandInfo& info = commandTable().at(name);
    auto usage = [&] {
        error = std::string("usage: ") + info.usage;
        return false;
    };
    auto number = [&](std::size_t i, std::int64_t min, std::int64_t max) {
        std::int64_t value = 0;
        if (i >= args.size() || args[i].quoted || !parseInteger(args[i].text, min, max, value)) {
            return false;
        }
        command.numbers.push_back(value);
        return true;
    };
    auto key = [&](std::size_t i) {
        if (i >= args.size()) return false;
        const auto code = parseKey(args[i].text);
        if (!code) {
            error = "unknown key '" + args[i].text + "'";
            return false;
        }
        command.key = *code;
        return true;
    };
    constexpr std::int64_t u32 = 0xFFFFFFFFll;

    switch (info.op) {
        case Op::Screen:
            if (args.size() != 2 || !number(0, -100000, 100000) || !number(1, -100000, 100000)) {
                return usage();
            }
            return true;
        case Op::FrameMs:
            if (args.size() != 1 || !number(0, 0, 60000)) return usage();
            return true;
        case Op::Tick:
            if (args.size() != 1 || !number(0, 0, u32)) return usage();
            return true;
        case Op::ModelLoadFrames:
        case Op::VehicleLimit:
            if (args.size() != 1 || !number(0, 0, 1000000)) return usage();
            return true;
        case Op::Frames:
            if (args.size() != 1 || !number(0, 0, 100000000)) return usage();
            return true;
        case Op::Wait:
            if (args.size() != 1 || !number(0, 0, 100000000)) return usage();
            return true;
        case Op::OnFoot:
        case Op::LeaveVehicle:
        case Op::Damage:
            if (!args.empty()) return usage();
            return true;
        case Op::InVehicle:
        case Op::EnterVehicle:
            if (args.size() > 1 || (args.size() == 1 && !isPlainName(args[0].text))) return usage();
            command.text = args.empty() ? "SULTAN" : args[0].text;
            return true;
        case Op::MissingModel:
            if (args.size() != 1 || !isPlainName(args[0].text)) return usage();
            command.text = args[0].text;
            return true;
        case Op::Ini:
            // The rest of the line as it stands (comments included: it is the
            // ini file's text), or one quoted text to keep leading blanks.
            if (!args.empty() && args[0].quoted) {
                if (args.size() != 1) return usage();
                command.text = args[0].text;
            } else {
                command.text = rawRest;
            }
            return true;
        case Op::IniFile: {
            if (args.size() != 1) return usage();
            const std::string& path = args[0].text;
            command.text = (!path.empty() && path[0] == '/') ? path : baseDir + path;
            std::ifstream probe(command.text, std::ios::binary);
            if (!probe) {
                error = "cannot read ini file '" + command.text + "'";
                return false;
            }
            return true;
        }
        case Op::KeyRepeat:
            if (args.size() == 1 && args[0].text == "off") {
                command.op = Op::KeyRepeatOff;
                return true;
            }
            if (args.size() != 2 || !number(0, 1, 100000) || !number(1, 1, 100000)) return usage();
            return true;
        case Op::Press:
        case Op::Release:
        case Op::Repeat:
        case Op::Tap:
            if (args.size() != 1) return usage();
            return key(0);
        case Op::Hold:
            if (args.size() != 2) return usage();
            if (!key(0)) return false;
            if (!number(1, 0, 100000000)) return usage();
            return true;
        case Op::Screenshot:
            if (args.size() != 1 || !isPlainName(args[0].text)) return usage();
            command.text = args[0].text;
            return true;
        default:
            break;
    }

    // expect WHAT ...
    if (args.empty()) return usage();
    const std::string what = args[0].text;
    const std::size_t rest = args.size() - 1;
    if (what == "notify") {
        if (rest != 1 || !args[1].quoted) {
            error = "usage: expect notify \"TEXT\"";
            return false;
        }
        command.op = Op::ExpectNotify;
        command.text = args[1].text;
    } else if (what == "no-notify") {
        if (rest != 0) {
            error = "usage: expect no-notify";
            return false;
        }
        command.op = Op::ExpectNoNotify;
    } else if (what == "menu") {
        if (rest != 1 || (args[1].text != "open" && args[1].text != "closed")) {
            error = "usage: expect menu open|closed";
            return false;
        }
        command.op = Op::ExpectMenu;
        command.flag = args[1].text == "open";
    } else if (what == "selected") {
        if (rest != 1 || !args[1].quoted) {
            error = "usage: expect selected \"CAPTION\"";
            return false;
        }
        command.op = Op::ExpectSelected;
        command.text = args[1].text;
    } else if (what == "vehicle") {
        if (rest != 2 || !isVehicleField(args[1].text)) {
            error = "usage: expect vehicle FIELD VALUE (fields: model, plate, colour, grip, "
                    "invincible, proofs, tyres-can-burst, wheels-can-break, "
                    "can-be-visibly-damaged, damaged, driver, on-ground)";
            return false;
        }
        command.op = Op::ExpectVehicle;
        command.text = args[1].text;
        command.value = args[2].text;
    } else if (what == "on-foot" || what == "in-vehicle") {
        if (rest != 0) {
            error = "usage: expect " + what;
            return false;
        }
        command.op = what == "on-foot" ? Op::ExpectOnFoot : Op::ExpectInVehicle;
    } else if (what == "position") {
        command.op = Op::ExpectPosition;
        if (rest != 3 || !parseFloat(args[1].text, command.position[0]) ||
            !parseFloat(args[2].text, command.position[1]) ||
            !parseFloat(args[3].text, command.position[2])) {
            error = "usage: expect position X Y Z";
            return false;
        }
    } else if (what == "vehicles") {
        command.op = Op::ExpectVehicles;
        std::int64_t count = 0;
        if (rest != 1 || !parseInteger(args[1].text, 0, 1000000, count)) {
            error = "usage: expect vehicles N";
            return false;
        }
        command.numbers.push_back(count);
    } else {
        error = "unknown expectation '" + what +
                "' (notify, no-notify, menu, selected, vehicle, on-foot, in-vehicle, position, "
                "vehicles)";
        return false;
    }
    return true;
}

bool isSetUpOnly(Op op) {
    switch (op) {
        case Op::Screen:
        case Op::Tick:
        case Op::OnFoot:
        case Op::InVehicle:
        case Op::Ini:
        case Op::IniFile:
        case Op::ModelLoadFrames:
        case Op::MissingModel:
        case Op::VehicleLimit:
            return true;
        default:
            return false;
    }
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool startsTheRun(Op op) {
    switch (op) {
        case Op::Press:
        case Op::Release:
        case Op::Repeat:
        case Op::Tap:
        case Op::Hold:
        case Op::Wait:
        case Op::Frames:
        case Op::EnterVehicle:
        case Op::LeaveVehicle:
        case Op::Damage:
        case Op::Screenshot:
            return true;
        default:
            return false;
    }
}

bool parseScenario(const std::string& text, const std::string& path, Scenario& scenario,
                   std::string& error) {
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
        std::vector<Token> tokens;
        std::string tokenError;
        // The ini command keeps its line whole, so tokenize only its name first.
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::size_t nameEnd = line.find_first_of(" \t", start);
        const std::string name =
            line.substr(start, nameEnd == std::string::npos ? std::string::npos : nameEnd - start);
        std::string rawRest;
        if (nameEnd != std::string::npos) {
            const std::size_t restStart = line.find_first_not_of(" \t", nameEnd);
            if (restStart != std::string::npos) rawRest = line.substr(restStart);
        }
        if (commandTable().count(name) == 0) return fail("unknown command '" + name + "'");
        if (name == "ini" && (rawRest.empty() || rawRest[0] != '"')) {
            // taken verbatim below
        } else if (!tokenize(rawRest, tokens, tokenError)) {
            return fail(tokenError);
        }
        Command command;
        command.op = commandTable().at(name).op;
        command.line = number;
        std::string argumentError;
        if (!parseArguments(name, tokens, command, rawRest, baseDir, argumentError)) {
            return fail(argumentError);
        }
        if (isSetUpOnly(command.op) && running) {
            return fail("'" + name + "' is set-up and must come before the first frame");
        }
        if (startsTheRun(command.op)) running = true;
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
