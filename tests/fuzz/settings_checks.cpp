#include "tests/fuzz/settings_checks.h"

#include <INIReader.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "settings/ini_reader.h"
#include "sim/common/scratch_folder.h"
#include "tests/settings/inih_differences.h"
#include "tests/support/clamp_to_int32.h"
#include "settings/settings.h"
#include "settings/settings_problems.h"

namespace settings_checks {

namespace {

using testing_support::clampToInt32;

const char* const fileName = "Valtrane.ini";

// The plugin's settings in the order loadSettings reads them, then a key no
// setting uses, a setting's name in another section, and one before any header.
// Named: as loadSettings asks them (a value without a digit may be a name);
// plain: as inih's integer getter reads.
std::vector<IniKey> keysAsked(bool named) {
    std::vector<IniKey> keys;
    for (std::size_t i = 0; i < settingCount; ++i) {
        keys.push_back(
            {settingTable[i].section, settingTable[i].name, named ? settingTable[i].names : nullptr});
    }
    keys.push_back({"Keyboard", "other"});
    keys.push_back({"Other", "keyOpenMenu"});
    keys.push_back({"", "keyDrift"});
    return keys;
}
const std::vector<IniKey> askedKeyList = keysAsked(false);
const std::vector<IniKey> namedKeyList = keysAsked(true);
const IniKey* const askedKeys = askedKeyList.data();
const std::size_t askedCount = askedKeyList.size();
constexpr std::size_t maxAsked = 32;

bool writeFile(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(fileName, "wb");
    if (file == nullptr) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

std::string number(long value) { return std::to_string(value); }

bool fail(std::string& why, const std::string& what) {
    why = what;
    return false;
}

// iniParseNumber must read what strtol with base 0 reads, clamped to 32 bits.
bool checkNumber(const char* text, std::string& why) {
    errno = 0;
    char* end = nullptr;
    const long expected = std::strtol(text, &end, 0);
    std::int32_t ours = 12345;
    const bool read = iniParseNumber(text, &ours);
    if (end == text) {
        if (read || ours != 12345) return fail(why, "iniParseNumber read a number where strtol reads none");
        return true;
    }
    if (!read || ours != clampToInt32(expected)) {
        return fail(why, "iniParseNumber gives " + number(ours) + ", strtol " + number(expected));
    }
    return true;
}

using inih_differences::mayShowADifference;
using inih_differences::pieces;

bool isWholeUtf8(const char* text) {
    for (const auto* at = reinterpret_cast<const unsigned char*>(text); *at != 0;) {
        const std::size_t length = *at < 0x80 ? 1 : *at >= 0xF0 ? 4 : *at >= 0xE0 ? 3 : *at >= 0xC2 ? 2 : 0;
        if (length == 0) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((at[i] & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

// A message as the feed gets it: within its bytes, whole characters, and no
// '~', which none of the plugin's own texts holds, so that any would be the file's.
bool checkMessage(const char* message, std::size_t length, std::string& why) {
    if (length > settingsMessageMax || std::strlen(message) != length)
        return fail(why, "a message of " + number(static_cast<long>(length)) + " bytes: " + message);
    if (std::strchr(message, '~') != nullptr)
        return fail(why, std::string("a '~' in the message ") + message);
    if (!isWholeUtf8(message)) return fail(why, std::string("a broken character in ") + message);
    return true;
}

// Loading with the problem record over the file already written: the values
// and result of loadSettings, the record within its bounds, its messages fit
// for the feed, at full size and cut short.
bool checkProblems(int loaded, const Settings& loadedSettings, std::string& why) {
    Settings settings;
    for (std::size_t i = 0; i < settingCount; ++i)
        settings.*settingTable[i].member = -1000 - static_cast<std::int32_t>(i);
    SettingsProblems problems;
    std::memset(&problems, 0x5A, sizeof problems);
    const int result = loadSettings(settings, problems);
    if (result != loaded) return fail(why, "loading with problems gives " + number(result));
    if (std::memcmp(&settings, &loadedSettings, sizeof settings) != 0)
        return fail(why, "loading with problems changed a setting");
    const std::uint32_t expectedKept =
        problems.total < settingsProblemsKept ? problems.total : settingsProblemsKept;
    if (problems.keptCount != expectedKept) {
        return fail(why, number(problems.keptCount) + " problems kept of " + number(problems.total));
    }
    char message[settingsMessageSize + 8];
    for (std::uint32_t i = 0; i < problems.keptCount; ++i) {
        const SettingsProblem& problem = problems.kept[i];
        if (problem.kind == SettingsProblemKind::none ||
            std::memchr(problem.text, 0, sizeof problem.text) == nullptr)
            return fail(why, "a problem kept half-filled");
        for (std::size_t size : {sizeof message, settingsMessageSize, std::size_t{40}, std::size_t{1}}) {
            if (!checkMessage(message, formatSettingsProblem(problem, message, size), why)) return false;
        }
    }
    return checkMessage(message, formatMoreSettingsProblems(problems.total, message, sizeof message), why);
}

}  // namespace

bool enterScratchFolder() {
    static sim::ScratchFolder folder;  // for the rest of the process
    if (!folder.path().empty()) return true;
    // A folder in memory where there is one: the file is written for every input.
    std::error_code code;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", code) ? "/dev/shm" : "";
    std::string error;
    return folder.create("valtrane-fuzz-", error, base) && folder.enter(error);
}

bool checkReader(const std::uint8_t* data, std::size_t size, std::string& why) {
    const char* bytes = reinterpret_cast<const char*>(data);

    if (askedCount > maxAsked) return fail(why, "more keys asked than the check holds");
    IniValue inMemory[maxAsked];
    const int memoryError = iniParseBuffer(bytes, size, askedKeys, askedCount, inMemory);
    if (memoryError < 0) return fail(why, "iniParseBuffer gave " + number(memoryError));
    for (const IniValue& value : inMemory) {
        if (value.state != IniValueState::empty && value.state != IniValueState::number &&
            value.state != IniValueState::noNumber) {
            return fail(why, "a value in no known state");
        }
        if (value.state != IniValueState::number && value.number != 0)
            return fail(why, "a number without its state");
    }

    if (!writeFile(data, size)) return fail(why, "cannot write the scratch file");
    const IniReader fromFile(fileName, askedKeys, askedCount);
    if (fromFile.parseError() != memoryError) {
        return fail(why, "parse error " + number(fromFile.parseError()) + " from the file, " +
                             number(memoryError) + " from memory");
    }
    const IniReader fromMemory(bytes, size, askedKeys, askedCount);
    for (std::size_t i = 0; i < askedCount; ++i) {
        const std::int32_t expected = inMemory[i].state == IniValueState::number ? inMemory[i].number : -77;
        const std::int32_t file = fromFile.getInteger(askedKeys[i].section, askedKeys[i].name, -77);
        const std::int32_t memory = fromMemory.getInteger(askedKeys[i].section, askedKeys[i].name, -77);
        // The same names in other letters and as other texts find the same pair.
        const std::string upper = [&] {
            std::string name = askedKeys[i].name;
            for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
            return name;
        }();
        const std::string section = askedKeys[i].section;
        const std::int32_t byOtherText = fromFile.getInteger(section.c_str(), upper.c_str(), -77);
        if (file != expected || memory != expected || byOtherText != expected) {
            return fail(why, std::string("key ") + askedKeys[i].name + ": file " + number(file) +
                                 ", memory " + number(memory) + ", other text " + number(byOtherText) +
                                 ", parse " + number(expected));
        }
    }

    // loadSettings over the same file: read settings change, others keep.
    // ... where a value without a digit may also be a key's name.
    IniValue named[maxAsked];
    if (iniParseBuffer(bytes, size, namedKeyList.data(), askedCount, named) != memoryError) {
        return fail(why, "the name lookup changed the parse result");
    }
    for (std::size_t i = 0; i < askedCount; ++i) {
        const bool sameUnlessNamed =
            inMemory[i].state == IniValueState::noNumber
                ? named[i].state != IniValueState::number
                : named[i].state == inMemory[i].state && named[i].number == inMemory[i].number;
        if (!sameUnlessNamed) return fail(why, std::string("the name lookup changed ") + askedKeys[i].name);
    }
    Settings settings;
    for (std::size_t i = 0; i < settingCount; ++i)
        settings.*settingTable[i].member = -1000 - static_cast<std::int32_t>(i);
    const int loaded = loadSettings(settings);
    if (loaded != memoryError) {
        return fail(why, "loadSettings gives " + number(loaded) + ", the reader " + number(memoryError));
    }
    for (std::size_t i = 0; i < settingCount; ++i) {
        const bool read = named[i].state == IniValueState::number || named[i].state == IniValueState::name;
        const std::int32_t expected = read ? named[i].number : -1000 - static_cast<std::int32_t>(i);
        const std::int32_t value = settings.*settingTable[i].member;
        if (value != expected) {
            return fail(why, std::string("loadSettings: ") + askedKeys[i].name + " is " + number(value) +
                                 ", the reader gives " + number(expected));
        }
    }
    if (!checkProblems(loaded, settings, why)) return false;

    const std::string text(bytes, size);
    return checkNumber(text.c_str(), why);
}

bool checkAgainstInih(const std::uint8_t* data, std::size_t size, bool& compared, std::string& why) {
    compared = false;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& piece : pieces(text)) {
        if (mayShowADifference(piece)) return true;
    }
    if (!writeFile(data, size)) return fail(why, "cannot write the scratch file");
    const IniReader ours(fileName, askedKeys, askedCount);
    const INIReader inih(fileName);
    compared = true;
    std::string mismatch;
    if (ours.parseError() != inih.ParseError()) {
        mismatch += " parse error: ours " + number(ours.parseError()) + ", inih " + number(inih.ParseError());
    }
    for (const IniKey& key : askedKeyList) {
        // Asked twice with different defaults, each side tells "no number"
        // apart from any number it read.
        const std::int32_t mine = ours.getInteger(key.section, key.name, 1);
        const bool mineRead = mine != 1 || ours.getInteger(key.section, key.name, 2) != 2;
        const long theirs = inih.GetInteger(key.section, key.name, 1);
        const bool theirsRead = theirs != 1 || inih.GetInteger(key.section, key.name, 2) != 2;
        if (mineRead != theirsRead || (mineRead && mine != clampToInt32(theirs))) {
            mismatch += std::string(" [") + key.section + "] " + key.name + ": ours " +
                        (mineRead ? number(mine) : std::string("none")) + ", inih " +
                        (theirsRead ? number(theirs) : std::string("none"));
        }
    }
    if (!mismatch.empty()) return fail(why, "differs from inih:" + mismatch);
    return true;
}

}  // namespace settings_checks
