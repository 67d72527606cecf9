// What Valtrane.ini got wrong, kept while it loads so that the player can be
// told: a fixed table of the first problems and a count of all of them, and
// one message per problem as the game's notification feed shows it. Loading
// with problems keeps exactly the values loadSettings(Settings&) keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/settings_values.h"

enum class SettingsProblemKind : std::uint8_t {
    none,             // a slot never filled
    notNumberOrName,  // setting's value holds no digit and no name it knows: value is what it keeps
    noSuchInput,  // setting's number is no key (keyboard_codes.h) or no game control, nor -1: the input is off
    unknownSetting,   // text names no setting of setting's section
    unknownSection,   // text is a section name no setting has: its lines are passed over
    outsideSection,   // text is a name on a line before any section
    notNameValue,     // text is a line that is no blank, comment, [section] or name=value
    unclosedSection,  // text is a '[' line without its ']'
    sharedInput,      // the two inputs of inputClashes[clash] are on one key or button (value)
    octalNumber,      // setting's number began with a 0 and stopped at an 8 or 9: value is what it read as
};

// The bytes of a value or name as written that a problem keeps, NUL included.
inline constexpr std::size_t settingsProblemTextSize = 64;

struct SettingsProblem {
    SettingsProblemKind kind;
    std::uint8_t setting;  // index into settingTable (the value problems, unknownSetting)
    std::uint8_t clash;    // sharedInput: index into inputClashes (input_clashes.h)
    bool textCut;          // text holds only the start of what was written
    std::uint32_t line;    // 1 for the first line; 0 where no line is to blame
    // notNumberOrName: the value kept; noSuchInput, octalNumber: the number; sharedInput: the key or button
    std::int32_t value;
    char text[settingsProblemTextSize];  // as written, NUL-terminated, cut at a whole UTF-8 character
};

inline constexpr std::size_t settingsProblemsKept = 16;

// Zero-initialised, it holds no problem. The first problems found are kept
// (the shared inputs, found once the file is read, last of them) in the order
// of their lines, any without a line last; past settingsProblemsKept only
// total grows.
struct SettingsProblems {
    SettingsProblem kept[settingsProblemsKept];
    std::uint32_t keptCount;
    std::uint32_t total;  // every problem found, kept or not (stops at its maximum)
};

// Whether number is one of the inputs a setting of kind stands for, or -1 (off
// on purpose); any other number leaves the input off unasked.
bool isInputOrOff(SettingKind kind, std::int32_t number);

// loadSettings(Settings&) that also records in problems (emptied first) what it
// passed over or could not use. Returns what loadSettings(Settings&) returns,
// and leaves settings as it does; when the file could not be read (< 0) the
// record is empty. Allocates nothing.
int loadSettings(Settings& settings, SettingsProblems& problems);

// The feed's text component takes at most this many bytes.
inline constexpr std::size_t settingsMessageMax = 99;
inline constexpr std::size_t settingsMessageSize = settingsMessageMax + 1;

// Writes problem's message into out, NUL-terminated, as the player reads it:
//   Valtrane.ini line 2: "F55" is no key; keyOpenMenu stays F3
// The text as written is shortened with "…" where the message would run past
// settingsMessageMax bytes, and any '~' (the feed's formatting), control byte
// or byte of no whole UTF-8 character in it is written as '?'. Returns the
// message's length: at most settingsMessageMax, and at most size - 1 (a
// smaller buffer gets the message's start, cut at a whole character); 0, with
// nothing written, when size is 0. A problem of kind none writes "".
std::size_t formatSettingsProblem(const SettingsProblem& problem, char* out, std::size_t size);

// Writes "…and N more in Valtrane.ini", N being more, into out as above;
// returns its length.
std::size_t formatMoreSettingsProblems(std::uint32_t more, char* out, std::size_t size);
