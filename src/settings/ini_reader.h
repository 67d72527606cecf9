// The reader of Valtrane.ini: INI lines taken 199 characters at a time, ';' and
// '#' comments, indented continuation lines, section and key names matched
// without regard to ASCII case, and integer values read as strtol with base 0
// reads them, clamped to the signed 32-bit range.
//
// The reader keeps no text. It is told up front which section/key pairs it will
// be asked for, and while it parses it keeps, for each of them, only what the
// integer getter needs: whether a non-empty value has been seen yet and the
// number that first such value starts with (only the first non-empty value of a
// repeated key can count). So it works in fixed buffers whatever the file holds;
// a pair that was not named up front always answers with the caller's default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Turns a value that holds no number into one: true, with *number set, when
// text is a name it knows. Asked only for the first non-empty value of a key,
// as only that value can count.
using IniNameLookup = bool (*)(const char* text, std::int32_t* number);

// A section/key pair the caller will ask for. The texts are the caller's and
// must outlive the reader that keeps them. Without a name lookup (names null)
// a value that holds no digit is never a number, as with inih.
struct IniKey {
    const char* section;
    const char* name;
    IniNameLookup names = nullptr;
};

// Pairs past this many are not kept (their getter answers the default).
constexpr std::size_t iniMaxKeys = 32;

// Line pieces are taken as fgets takes them into a buffer of this size: at most
// 199 characters, the rest of a longer line being read as a further line.
constexpr int iniLineBufferSize = 200;

// A section name longer than this is cut to it.
constexpr std::size_t iniMaxSectionLength = 49;

enum class IniValueState : std::uint8_t {
    empty,     // absent, or every value so far was empty: the getter's default
    number,    // the first non-empty value starts with a number
    noNumber,  // the first non-empty value holds no digit and no name: the getter's default
    name,      // the first non-empty value holds no digit but a name the key's lookup knows
};

struct IniValue {
    IniValueState state = IniValueState::empty;
    std::int32_t number = 0;
};

// What the reader passes over or settles while it parses, told as it goes to a
// caller that wants to say so (the settings' problem record). Nothing here
// changes what the reader makes of the file.
enum class IniEventKind : std::uint8_t {
    valueRead,       // keys[key] settled on its first non-empty value: text, value
    noSeparator,     // a line that is no blank, comment, header or key line: text, the line
    unclosedHeader,  // a '[' line without its ']': text, the line
    unknownSection,  // a header whose section no key has: text, the name (cut to 49)
    unknownName,     // a key line in a section of the keys naming none of them: text, the
                     // name; key, one of the section's keys
    noSection,       // a key line before any header, no key being in the empty section: text, the name
};

// Lines are counted as the player counts them: the pieces of a long line share
// its number (a piece continues its line when its text, up to a NUL, is 199
// characters without a line break). The text is the reader's line buffer,
// valid for the call only.
struct IniEvent {
    IniEventKind kind;
    int line;
    const char* text;
    std::size_t key;
    const IniValue* value;
};
using IniEventHandler = void (*)(void* context, const IniEvent& event);

// Who is told the events; a null handler is told nothing and costs nothing.
struct IniEvents {
    IniEventHandler handler = nullptr;
    void* context = nullptr;
};

// Parse results for keys[i] go to values[i] (at most iniMaxKeys of them; every
// value starts empty). The result is 0, or the number of the first malformed
// line piece; -1 when the stream could not be read (a read error, such as the
// one a directory gives), in which case every value is left empty (the events
// told before the error stand: the caller discards them).
int iniParseFile(std::FILE* file, const IniKey* keys, std::size_t keyCount, IniValue* values,
                 IniEvents events = {});

// The parse behind iniParseFile, over any source of line pieces: next fills
// line (iniLineBufferSize bytes) with the source's next piece, NUL-terminated,
// as fgets fills it, and answers false at the end. Never negative.
using IniNextPiece = bool (*)(void* source, char* line);
int iniParsePieces(IniNextPiece next, void* source, const IniKey* keys, std::size_t keyCount,
                   IniValue* values, IniEvents events = {});

// The same over bytes in memory, split into pieces exactly as fgets splits a
// file opened on a POSIX system (no text-mode translation: on Windows, "\r\n"
// and a Ctrl-Z are the C library's business before the reader sees a line).
// Any bytes are accepted, NUL included; never negative. A recording reads
// each life's Valtrane.ini as bytes, to keep them and the settings they give
// alike (ini_buffer.cpp).
int iniParseBuffer(const char* data, std::size_t size, const IniKey* keys, std::size_t keyCount,
                   IniValue* values, IniEvents events = {});

// Reads the number that text starts with as strtol(text, &end, 0) does, with the
// result clamped to the signed 32-bit range whatever the width of long. False,
// and *number untouched, when strtol would read no digit.
bool iniParseNumber(const char* text, std::int32_t* number);

// ASCII-only case-insensitive equality, as names are compared.
bool iniNamesEqual(const char* a, const char* b);

// Shaped after the part of inih's INIReader that loading the settings uses:
// construction opens, parses and closes the file.
class IniReader {
public:
    // Opens fileName for reading in text mode. keys must outlive the reader;
    // events are told as the file is parsed, during construction.
    IniReader(const char* fileName, const IniKey* keys, std::size_t keyCount, IniEvents events = {});
    // Parses bytes in memory instead of a file (iniParseBuffer).
    IniReader(const char* data, std::size_t size, const IniKey* keys, std::size_t keyCount,
              IniEvents events = {});

    // Negative when the file could not be opened or read, 0 on success, else the
    // number of the first malformed line piece.
    int parseError() const { return error_; }

    // The number the pair's first non-empty value starts with, or that the name
    // lookup gave for it; defaultValue when the pair is absent, has neither a
    // digit nor a known name, or was not named at construction.
    std::int32_t getInteger(const char* section, const char* name, std::int32_t defaultValue) const;

private:
    const IniKey* keys_;
    std::size_t keyCount_;
    IniValue values_[iniMaxKeys];
    int error_;
};
