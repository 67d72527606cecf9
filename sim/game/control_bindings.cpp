// The control list's rows (generated from data/controls.tsv at build time) read
// into bindings. The keyboard column names keys as the list writes them
// ("NUMPAD 8", "ARROW UP", "SPACEBAR", "[", several joined by " / "); the game
// knows every one of them, and a name it does not know stops it at start-up
// rather than leaving a control silently unbound.
#include "sim/game/control_bindings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace sim {

namespace {

struct ControlRow {
    std::int32_t id;
    const char* name;
    const char* keys;  // the keyboard column as the list writes it
    const char* pad;   // the pad column
};

constexpr ControlRow controlRows[] = {
#include "control_rows.inc"
};

// A key the list names other than by a letter, a digit, F1-F24 or NUMPAD 0-9.
// The shift, control and alt keys are the codes that keyboard messages carry
// for either of each pair; Enter on the number pad is the same code as Enter.
// A code of 0 is a mouse or scroll-wheel input, which has no key.
struct ListedKey {
    const char* name;
    std::uint32_t key;
};

constexpr std::uint32_t mouseInput = 0;

constexpr ListedKey listedKeys[] = {
    {"BACKSPACE", 0x08},
    {"TAB", 0x09},
    {"ENTER", 0x0D},
    {"NUMPAD ENTER", 0x0D},
    {"LEFT SHIFT", 0x10},
    {"LEFT CTRL", 0x11},
    {"LEFT CONTROL", 0x11},
    {"LEFT ALT", 0x12},
    {"CAPSLOCK", 0x14},
    {"ESC", 0x1B},
    {"SPACEBAR", 0x20},
    {"PAGE UP", 0x21},
    {"PAGE DOWN", 0x22},
    {"HOME", 0x24},
    {"ARROW LEFT", 0x25},
    {"ARROW UP", 0x26},
    {"ARROW RIGHT", 0x27},
    {"ARROW DOWN", 0x28},
    {"INSERT", 0x2D},
    {"DELETE", 0x2E},
    {"NUMPAD +", 0x6B},
    {"NUMPAD -", 0x6D},
    {"=", 0xBB},
    {",", 0xBC},
    {"-", 0xBD},
    {".", 0xBE},
    {"~", 0xC0},
    {"`", 0xC0},
    {"[", 0xDB},
    {"]", 0xDD},
    {"LEFT MOUSE BUTTON", mouseInput},
    {"RIGHT MOUSE BUTTON", mouseInput},
    {"MOUSE RIGHT", mouseInput},
    {"MOUSE DOWN", mouseInput},
    {"SCROLLWHEEL UP", mouseInput},
    {"SCROLLWHEEL DOWN", mouseInput},
    {"SCROLLWHEEL BUTTON", mouseInput},
};

// The pad column's inputs that are not buttons.
constexpr const char* padSticks[] = {"LEFT STICK", "RIGHT STICK"};

// The list writes some names with and without a blank (PAGE UP and PAGEUP,
// NUMPAD + and NUMPAD+), so names are compared without their blanks.
std::string withoutBlanks(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c != ' ') result += c;
    }
    return result;
}

// A trailing note in parentheses ("F8 (CONSOLE)") is not part of the name.
std::string withoutNote(const std::string& text) {
    const std::size_t open = text.find(" (");
    if (open != std::string::npos && !text.empty() && text.back() == ')') return text.substr(0, open);
    return text;
}

bool noInput(const std::string& column) { return column.empty() || column == "(NONE)"; }

std::vector<std::string> split(const std::string& column, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = column.find(separator, start)) != std::string::npos;
         start = at + separator.size()) {
        parts.push_back(column.substr(start, at - start));
    }
    parts.push_back(column.substr(start));
    return parts;
}

[[noreturn]] void unknownInput(const ControlRow& row, const std::string& name) {
    std::fprintf(stderr, "valtrane-sim: control %d (%s) names an input the game does not know: \"%s\"\n",
                 static_cast<int>(row.id), row.name, name.c_str());
    std::abort();
}

GameControl readRow(const ControlRow& row) {
    GameControl control;
    control.id = row.id;
    control.name = row.name;
    if (!noInput(row.keys)) {
        for (const std::string& name : split(row.keys, " / ")) {
            std::optional<std::uint32_t> key;
            if (!keyOfListedInput(name, key)) unknownInput(row, name);
            if (key && std::find(control.keys.begin(), control.keys.end(), *key) == control.keys.end()) {
                control.keys.push_back(*key);
            }
        }
    }
    if (!noInput(row.pad) && !buttonOfListedInput(row.pad, control.pad)) unknownInput(row, row.pad);
    return control;
}

struct Bindings {
    std::vector<GameControl> controls;
    std::map<std::uint32_t, std::vector<std::int32_t>> byKey;
    std::vector<std::int32_t> byButton[padButtonCount];
};

const Bindings& bindings() {
    static const Bindings table = [] {
        Bindings result;
        for (const ControlRow& row : controlRows) {
            result.controls.push_back(readRow(row));
            const GameControl& control = result.controls.back();
            for (const std::uint32_t key : control.keys) result.byKey[key].push_back(control.id);
            if (control.pad) result.byButton[static_cast<std::size_t>(*control.pad)].push_back(control.id);
        }
        return result;
    }();
    return table;
}

}  // namespace

const std::vector<GameControl>& gameControls() { return bindings().controls; }

const std::vector<std::int32_t>& controlsOfKey(std::uint32_t key) {
    static const std::vector<std::int32_t> none;
    const auto& byKey = bindings().byKey;
    const auto found = byKey.find(key);
    return found == byKey.end() ? none : found->second;
}

const std::vector<std::int32_t>& controlsOfButton(PadButton button) {
    return bindings().byButton[static_cast<std::size_t>(button)];
}

bool keyOfListedInput(const std::string& name, std::optional<std::uint32_t>& key) {
    const std::string bare = withoutBlanks(withoutNote(name));
    key.reset();
    if (bare.size() == 1 && (std::isupper(static_cast<unsigned char>(bare[0])) ||
                             std::isdigit(static_cast<unsigned char>(bare[0])))) {
        key = static_cast<std::uint32_t>(bare[0]);  // letters and digits are their own codes
        return true;
    }
    if (bare.size() == 7 && bare.compare(0, 6, "NUMPAD") == 0 &&
        std::isdigit(static_cast<unsigned char>(bare[6]))) {
        key = 0x60u + static_cast<std::uint32_t>(bare[6] - '0');
        return true;
    }
    if (bare.size() >= 2 && bare.size() <= 3 && bare[0] == 'F' &&
        std::all_of(bare.begin() + 1, bare.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        const int number = std::atoi(bare.c_str() + 1);
        if (number < 1 || number > 24) return false;
        key = 0x6Fu + static_cast<std::uint32_t>(number);
        return true;
    }
    for (const ListedKey& listed : listedKeys) {
        if (withoutBlanks(listed.name) != bare) continue;
        if (listed.key != mouseInput) key = listed.key;
        return true;
    }
    return false;
}

bool buttonOfListedInput(const std::string& name, std::optional<PadButton>& button) {
    button.reset();
    for (const char* stick : padSticks) {
        if (name == stick) return true;
    }
    std::string underscored = name;
    std::replace(underscored.begin(), underscored.end(), ' ', '_');
    button = padButtonFromName(underscored);
    return button.has_value();
}

std::string keyCapText(std::uint32_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x6F);
    if (key >= 0x60 && key <= 0x69) return "NUMPAD" + std::to_string(key - 0x60);
    for (const ListedKey& listed : listedKeys) {
        if (listed.key == key && listed.key != mouseInput) return withoutBlanks(listed.name);
    }
    return "";
}

}  // namespace sim
