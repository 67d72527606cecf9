#include "settings/ini_reader.h"

#include <climits>
#include <cstring>

#include "settings/blank.h"

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The value of c as a digit of any base up to 16; 16 when it is none.
unsigned digitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    const char lower = lowerAscii(c);
    if (lower >= 'a' && lower <= 'f') return static_cast<unsigned>(lower - 'a' + 10);
    return 16;
}

// Cuts trailing white space in place and returns the first other character.
char* strip(char* text) {
    char* end = text + std::strlen(text);
    while (end > text && isBlank(end[-1])) --end;
    *end = '\0';
    while (isBlank(*text)) ++text;
    return text;
}

using KeyMask = std::uint32_t;
static_assert(sizeof(KeyMask) * CHAR_BIT >= iniMaxKeys, "one mask bit per kept key");

struct ParseState {
    const IniKey* keys;
    std::size_t keyCount;
    IniValue* values;
    KeyMask inSection = 0;     // kept keys whose section is the current one
    bool keyLineSeen = false;  // a key line since the last section header
    KeyMask lastKeyLine = 0;   // kept keys the last key line was for
    int lineNumber = 0;
    int error = 0;
    IniEvents events;
    bool headerSeen = false;
    bool atLineStart = true;  // the next piece starts a line of its own
    int fileLine = 0;         // the line as the player counts lines
};

void tell(const ParseState& state, IniEventKind kind, const char* text, std::size_t key = 0,
          const IniValue* value = nullptr) {
    state.events.handler(state.events.context, IniEvent{kind, state.fileLine, text, key, value});
}

void startValues(ParseState& state, const IniKey* keys, std::size_t keyCount, IniValue* values,
                 IniEvents events = {}) {
    state.events = events;
    state.keys = keys;
    state.keyCount = keyCount < iniMaxKeys ? keyCount : iniMaxKeys;
    state.values = values;
    // Keys before the first header belong to the section with the empty name.
    state.inSection = 0;
    for (std::size_t i = 0; i < state.keyCount; ++i) {
        values[i] = IniValue{};
        if (keys[i].section[0] == '\0') state.inSection |= KeyMask{1} << i;
    }
}

// Joins one more value onto the keys in mask. Joined text is read from its
// start and a line break ends any number, so only the first non-empty value
// decides; later ones need not be kept.
void joinValue(ParseState& state, KeyMask mask, const char* value) {
    if (*value == '\0') return;
    for (std::size_t i = 0; i < state.keyCount; ++i) {
        IniValue& slot = state.values[i];
        if ((mask & (KeyMask{1} << i)) == 0 || slot.state != IniValueState::empty) continue;
        if (iniParseNumber(value, &slot.number)) {
            slot.state = IniValueState::number;
        } else if (state.keys[i].names != nullptr && state.keys[i].names(value, &slot.number)) {
            slot.state = IniValueState::name;
        } else {
            slot.state = IniValueState::noNumber;
        }
        if (state.events.handler != nullptr) tell(state, IniEventKind::valueRead, value, i, &slot);
    }
}

void malformed(ParseState& state, IniEventKind kind, const char* text) {
    if (state.error == 0) state.error = state.lineNumber;
    if (state.events.handler != nullptr) tell(state, kind, text);
}

// Told only when someone listens: which kept key, settled or not, a key line
// names in the current section, or why it names none.
void tellUnknownKey(const ParseState& state, const char* key) {
    if (state.inSection == 0) {
        // Within a section no key has, its header was told already.
        if (!state.headerSeen) tell(state, IniEventKind::noSection, key);
        return;
    }
    std::size_t sectionKey = 0;
    for (std::size_t i = state.keyCount; i-- > 0;) {
        if ((state.inSection & (KeyMask{1} << i)) == 0) continue;
        if (iniNamesEqual(key, state.keys[i].name)) return;
        sectionKey = i;
    }
    tell(state, IniEventKind::unknownName, key, sectionKey);
}

// A piece continues its line only when fgets stopped for want of room, which
// its text shows by filling the buffer without a line break.
void countFileLine(ParseState& state, const char* line) {
    if (state.atLineStart && state.fileLine < INT_MAX) ++state.fileLine;
    const std::size_t length = std::strlen(line);
    state.atLineStart = length + 1 < static_cast<std::size_t>(iniLineBufferSize) || line[length - 1] == '\n';
}

// Takes one piece as fgets left it in a buffer; the piece is changed in place.
void parseLine(ParseState& state, char* line) {
    if (state.lineNumber < INT_MAX) ++state.lineNumber;
    if (state.events.handler != nullptr) countFileLine(state, line);
    char* start = line;
    if (state.lineNumber == 1 && static_cast<unsigned char>(start[0]) == 0xEF &&
        static_cast<unsigned char>(start[1]) == 0xBB && static_cast<unsigned char>(start[2]) == 0xBF) {
        start += 3;
    }
    const bool indented = isBlank(*start);
    char* text = strip(start);

    if (*text == '\0' || *text == ';' || *text == '#') return;

    if (indented && state.keyLineSeen) {
        joinValue(state, state.lastKeyLine, text);
        return;
    }

    if (*text == '[') {
        char* close = std::strchr(text + 1, ']');
        if (close == nullptr) {
            malformed(state, IniEventKind::unclosedHeader, text);
            return;
        }
        *close = '\0';
        char* name = text + 1;
        if (close - name > static_cast<std::ptrdiff_t>(iniMaxSectionLength)) name[iniMaxSectionLength] = '\0';
        state.inSection = 0;
        bool inThisSection = false;
        for (std::size_t i = 0; i < state.keyCount; ++i) {
            // Keys of one section mostly share its text: compared once.
            if (i == 0 || state.keys[i].section != state.keys[i - 1].section) {
                inThisSection = iniNamesEqual(name, state.keys[i].section);
            }
            if (inThisSection) state.inSection |= KeyMask{1} << i;
        }
        state.keyLineSeen = false;
        state.lastKeyLine = 0;
        state.headerSeen = true;
        if (state.inSection == 0 && state.events.handler != nullptr)
            tell(state, IniEventKind::unknownSection, name);
        return;
    }

    // A key line. Its first character is neither white space nor ';', so a
    // comment can only start further on.
    for (char* c = text + 1; *c != '\0'; ++c) {
        if (*c == ';' && isBlank(c[-1])) {
            *c = '\0';
            break;
        }
    }
    char* separator = std::strchr(text, '=');
    if (separator == nullptr) separator = std::strchr(text, ':');
    if (separator == nullptr) {
        malformed(state, IniEventKind::noSeparator, text);
        return;
    }
    *separator = '\0';
    const char* key = strip(text);
    const char* value = strip(separator + 1);

    state.keyLineSeen = true;
    state.lastKeyLine = 0;
    for (std::size_t i = 0; i < state.keyCount; ++i) {
        // A key whose value is settled takes nothing more (joinValue passes it
        // over), so it need not be compared.
        if (state.values[i].state != IniValueState::empty) continue;
        if ((state.inSection & (KeyMask{1} << i)) != 0 && iniNamesEqual(key, state.keys[i].name)) {
            state.lastKeyLine |= KeyMask{1} << i;
        }
    }
    if (state.lastKeyLine == 0 && state.events.handler != nullptr) tellUnknownKey(state, key);
    joinValue(state, state.lastKeyLine, value);
}

}  // namespace

bool iniNamesEqual(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Equal bytes need no case folding.
        if (*a == *b) {
            if (*a == '\0') return true;
            continue;
        }
        if (lowerAscii(*a) != lowerAscii(*b)) return false;
    }
}

bool iniParseNumber(const char* text, std::int32_t* number) {
    const char* p = text;
    while (isBlank(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    unsigned base = 10;
    if (p[0] == '0') {
        // "0x" not followed by a hex digit is the number 0 ending before the x.
        if ((p[1] == 'x' || p[1] == 'X') && digitValue(p[2]) < 16) {
            base = 16;
            p += 2;
        } else {
            base = 8;
        }
    }
    if (digitValue(*p) >= base) return false;

    // Anything past 2^32 is out of range whatever its sign, so the magnitude
    // stops growing there and cannot overflow.
    constexpr std::uint64_t cap = std::uint64_t{1} << 32;
    std::uint64_t magnitude = 0;
    for (unsigned digit = digitValue(*p); digit < base; digit = digitValue(*++p)) {
        magnitude = magnitude * base + digit;
        if (magnitude > cap) magnitude = cap;
    }

    constexpr std::uint64_t maxMagnitude = static_cast<std::uint64_t>(INT32_MAX);
    if (negative) {
        *number = magnitude > maxMagnitude ? INT32_MIN : -static_cast<std::int32_t>(magnitude);
    } else {
        *number = magnitude > maxMagnitude ? INT32_MAX : static_cast<std::int32_t>(magnitude);
    }
    return true;
}

int iniParsePieces(IniNextPiece next, void* source, const IniKey* keys, std::size_t keyCount,
                   IniValue* values, IniEvents events) {
    ParseState state;
    startValues(state, keys, keyCount, values, events);
    char line[iniLineBufferSize];
    while (next(source, line)) parseLine(state, line);
    return state.error;
}

namespace {
bool nextFilePiece(void* file, char* line) {
    return std::fgets(line, iniLineBufferSize, static_cast<std::FILE*>(file)) != nullptr;
}
}  // namespace

int iniParseFile(std::FILE* file, const IniKey* keys, std::size_t keyCount, IniValue* values,
                 IniEvents events) {
    const int result = iniParsePieces(nextFilePiece, file, keys, keyCount, values, events);
    if (!std::ferror(file)) return result;
    const std::size_t kept = keyCount < iniMaxKeys ? keyCount : iniMaxKeys;
    for (std::size_t i = 0; i < kept; ++i) values[i] = IniValue{};
    return -1;
}

IniReader::IniReader(const char* fileName, const IniKey* keys, std::size_t keyCount, IniEvents events)
    : keys_(keys), keyCount_(keyCount < iniMaxKeys ? keyCount : iniMaxKeys), error_(-1) {
    std::FILE* file = std::fopen(fileName, "r");
    if (file == nullptr) return;
    error_ = iniParseFile(file, keys, keyCount, values_, events);
    std::fclose(file);
}

namespace {
bool holdsNumber(const IniValue& value) {
    return value.state == IniValueState::number || value.state == IniValueState::name;
}
}  // namespace

std::int32_t IniReader::getInteger(const char* section, const char* name, std::int32_t defaultValue) const {
    // Callers mostly ask with the very texts they named at construction: such
    // a pair is found without comparing a character. Pairs named twice were
    // fed alike, so whichever of them is found answers the same.
    for (std::size_t i = 0; i < keyCount_; ++i) {
        if (section == keys_[i].section && name == keys_[i].name) {
            return holdsNumber(values_[i]) ? values_[i].number : defaultValue;
        }
    }
    for (std::size_t i = 0; i < keyCount_; ++i) {
        if (!iniNamesEqual(section, keys_[i].section) || !iniNamesEqual(name, keys_[i].name)) continue;
        // Pairs named twice were fed alike, so the first match answers.
        return holdsNumber(values_[i]) ? values_[i].number : defaultValue;
    }
    return defaultValue;
}
