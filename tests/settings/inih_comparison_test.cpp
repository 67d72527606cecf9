// Our reader against Debian's build of inih (libinih-dev 55, INIReader): the
// same parse-error result and the same integer for every key asked, over the
// edge-case files and over generated files, except where the settings format
// and inih 55 part ways. Each of those differences is listed below with one
// small case; the format's answer for it is checked with the edge cases (or,
// for the cases that need keys other than the settings' own, right here).
//
// How Debian built inih was found by behaviour: lines are read in pieces of
// 199 characters (no growing buffer), indented lines continue the previous key,
// a UTF-8 byte-order mark is skipped, ';' after white space starts an inline
// comment, ';' and '#' start comment lines, and parsing does not stop at the
// first error.
#include <gtest/gtest.h>

#include <INIReader.h>
#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "settings/ini_reader.h"
#include "settings/key_names.h"
#include "tests/settings/inih_differences.h"
#include "tests/settings/settings_cases.h"
#include "tests/support/clamp_to_int32.h"
#include "tests/support/splitmix64.h"

using namespace settings_cases;

namespace {

// The keys asked in the comparison: the settings, a key that no setting uses, a
// setting's name in another section, and one in the section before any header.
// Named: as loadSettings asks them, a value without a digit may be a name;
// plain: as inih's integer getter reads, it never is.
std::vector<IniKey> keysAsked(bool named) {
    std::vector<IniKey> asked;
    for (const SettingInfo& setting : settingTable) {
        asked.push_back({setting.section, setting.name, named ? setting.names : nullptr});
    }
    asked.push_back({"Keyboard", "other"});
    asked.push_back({"Other", "keyOpenMenu"});
    asked.push_back({"", "keyDrift"});
    return asked;
}
const std::vector<IniKey> namedKeys = keysAsked(true);
const std::vector<IniKey> plainKeys = keysAsked(false);
const IniKey* const askedKeys = namedKeys.data();
const std::size_t askedCount = namedKeys.size();
constexpr std::size_t maxAsked = 32;

// A default no generated or edge-case file holds as a number.
constexpr long sentinel = -777777;

struct Answers {
    int parseError = 0;
    long values[maxAsked] = {};
};

Answers inihAnswers(const std::string& path) {
    const INIReader reader(path);
    Answers answers;
    answers.parseError = reader.ParseError();
    for (std::size_t i = 0; i < askedCount; ++i) {
        answers.values[i] = reader.GetInteger(askedKeys[i].section, askedKeys[i].name, sentinel);
    }
    return answers;
}

Answers ourAnswers(const IniReader& reader) {
    Answers answers;
    answers.parseError = reader.parseError();
    for (std::size_t i = 0; i < askedCount; ++i) {
        answers.values[i] = reader.getInteger(askedKeys[i].section, askedKeys[i].name, sentinel);
    }
    return answers;
}

// inih reads numbers into a 64-bit long and does not clamp them; the format
// clamps to 32 bits (difference "beyond 32 bits" below). Past that the answers
// must be equal.
using testing_support::clampToInt32;

std::string describe(const Answers& answers) {
    std::string text = "error " + std::to_string(answers.parseError) + ":";
    for (std::size_t i = 0; i < askedCount; ++i) {
        text += " " + std::to_string(answers.values[i]);
    }
    return text;
}

bool agree(const Answers& ours, const Answers& inih) {
    if (ours.parseError != inih.parseError) return false;
    for (std::size_t i = 0; i < askedCount; ++i) {
        if (ours.values[i] != clampToInt32(inih.values[i])) return false;
    }
    return true;
}

// The differences, each with one case file of the edge-case table and what
// inih 55 answers for it (keep: the default).
struct Difference {
    const char* what;
    const char* file;
    int inihParseError;
    Expected inihValues[keyCount];
};

// clang-format off
const Difference differences[] = {
    {"a key line holding ':' before its first '=': inih splits at the ':', the format at the '='",
     "colon_before_equals.ini", 0, {K, 17, K, K, K, K, K, K}},
    {"numbers beyond the signed 32-bit range: inih's 64-bit long keeps them, the format clamps",
     "beyond_32_bits.ini", 0,
     {2147483648LL, -2147483649LL, 4294967295LL, LONG_MAX, LONG_MIN, K, K, K}},
    {"a header with \" ;\" inside its brackets: inih ends the name at the comment and calls the "
     "line malformed; the format runs the name to the first ']'",
     "header_with_comment.ini", 2, {1, K, K, K, K, K, K, K}},
    {"an indented line after a key line with an empty key: inih only continues a key with a name, "
     "the format continues any key line",
     "empty_key_continuation.ini", 0, {K, 17, K, K, K, K, K, K}},
    {"a value without a digit that is a key's name (F5, numpad8, Backspace): the format reads the "
     "key's code, inih's integer getter the default",
     "key_names.ini", 0, {K, K, K, K, K, K, 5, K}},
};
// clang-format on

const Difference* differenceFor(const char* file) {
    for (const Difference& difference : differences) {
        if (std::strcmp(difference.file, file) == 0) return &difference;
    }
    return nullptr;
}

TEST(settingsInih, EdgeCasesAgreeOutsideTheListedDifferences) {
    for (const Case& c : cases) {
        if (differenceFor(c.file) != nullptr) continue;
        const std::string path = casePath(c.file);
        const Answers ours = ourAnswers(IniReader(path.c_str(), askedKeys, askedCount));
        const Answers inih = inihAnswers(path);
        EXPECT_TRUE(agree(ours, inih))
            << c.file << "\n ours " << describe(ours) << "\n inih " << describe(inih);
    }
}

TEST(settingsInih, ListedDifferencesAreReal) {
    for (const Difference& difference : differences) {
        const INIReader inih(casePath(difference.file));
        EXPECT_EQ(inih.ParseError(), difference.inihParseError) << difference.what;
        const Case* format = nullptr;
        for (const Case& c : cases) {
            if (std::strcmp(c.file, difference.file) == 0) format = &c;
        }
        ASSERT_NE(format, nullptr) << difference.file << " is not an edge case";
        const IniReader ours(casePath(difference.file).c_str(), keys, keyCount);
        EXPECT_EQ(ours.parseError(), format->parseError) << difference.what;
        bool differs = inih.ParseError() != format->parseError;
        for (std::size_t i = 0; i < keyCount; ++i) {
            const long inihValue = inih.GetInteger(keys[i].section, keys[i].name, sentinel);
            EXPECT_EQ(inihValue, difference.inihValues[i].value_or(sentinel))
                << difference.what << ": " << keys[i].name;
            EXPECT_EQ(ours.getInteger(keys[i].section, keys[i].name, sentinel),
                      format->values[i].value_or(sentinel))
                << difference.what << ": " << keys[i].name;
            differs = differs || inihValue != format->values[i].value_or(sentinel);
        }
        EXPECT_TRUE(differs) << difference.what;
    }
}

// Two differences that the settings' own keys cannot show.

// inih remembers the key that an indented line continues in a 50-byte buffer,
// so the continuation of a key of 50 characters or more lands on its first 49;
// the format continues the key itself.
TEST(settingsInih, LongKeyContinuedByAnIndentedLine) {
    const std::string key49(49, 'k');
    const std::string key50 = key49 + "K";
    const std::string text = "[s]\n" + key50 + "=\n  11\n";
    const IniKey keysAsked[] = {{"s", key49.c_str()}, {"s", key50.c_str()}};
    const IniReader ours(text.data(), text.size(), keysAsked, 2);
    EXPECT_EQ(ours.parseError(), 0);
    EXPECT_EQ(ours.getInteger("s", key50.c_str(), -1), 11);
    EXPECT_EQ(ours.getInteger("s", key49.c_str(), -1), -1);

    const ScratchFolder folder;
    ASSERT_TRUE(folder.ready());
    ASSERT_TRUE(writeBytes("long-key.ini", text));
    const INIReader inih("long-key.ini");
    EXPECT_EQ(inih.ParseError(), 0);
    EXPECT_EQ(inih.GetInteger("s", key50, -1), -1);
    EXPECT_EQ(inih.GetInteger("s", key49, -1), 11);
}

// On Linux a folder opens for reading and only the read fails: inih then
// reports success over an empty file; the format counts a file that cannot be
// read as one that cannot be opened.
TEST(settingsInih, FolderInPlaceOfTheFile) {
    const ScratchFolder folder;
    ASSERT_TRUE(folder.ready());
    ASSERT_EQ(mkdir("Valtrane.ini", 0700), 0);
    EXPECT_LT(IniReader("Valtrane.ini", keys, keyCount).parseError(), 0);
    EXPECT_EQ(INIReader("Valtrane.ini").ParseError(), 0);
}

// Generated files. Lines are built from small pieces: headers, the asked keys
// in any letter case, '=' and ':', values in every number form, comments, white
// space; some lines are long enough to be read in two pieces, some files start
// with a byte-order mark or use CRLF, and a few lines carry a NUL byte.

class Generator {
public:
    explicit Generator(std::uint64_t seed) : numbers_(seed) {}

    // The same sequence with every compiler and library.
    std::uint64_t next() { return numbers_.next(); }
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    bool chance(unsigned percent) { return below(100) < percent; }
    template <std::size_t N>
    const char* pick(const char* const (&pieces)[N]) {
        return pieces[below(N)];
    }

    std::string file();

private:
    std::string line();
    std::string keyLine();
    testing_support::SplitMix64 numbers_;
};

const char* const spaces[] = {"", "", " ", "  ", "\t", " \t"};
const char* const names[] = {"keyOpenMenu", "KEYOPENMENU", "keyDrift",   "keydrift",    "keyM_UP",
                             "keyM_DOWN",   "keyM_LEFT",   "keyM_RIGHT", "keyM_SELECT", "KEYM_BACK",
                             "other",       "key M_UP",    "keyDrift;x"};
const char* const headers[] = {"[Keyboard]",  "[keyboard]",  "[KEYBOARD]",          "[Other]",
                               "[other]",     "[]",          "[Keyboard",           "[ Keyboard ]",
                               "[Keyboard]]", "[Key;board]", "[Keyboard] trailing", "[Keyboard]x=1"};
const char* const keyboardHeaders[] = {"[Keyboard]", "[keyboard]", "[KEYBOARD]", "[Keyboard]]",
                                       "[Keyboard] trailing"};
const char* const separators[] = {"=", "=", "=", ":", ":", "==", "=:", " = "};
const char* const values[] = {"",
                              "0",
                              "7",
                              "16",
                              "114",
                              "-1",
                              "+5",
                              "0x72",
                              "0X7f",
                              "0x",
                              "0xg",
                              "010",
                              "08",
                              "0777",
                              "F3",
                              "-",
                              "+",
                              "- 1",
                              "12abc",
                              ";5",
                              "5;6",
                              "0x10:2",
                              "2147483647",
                              "-2147483648",
                              "2147483648",
                              "-2147483649",
                              "4294967295",
                              "0xFFFFFFFF",
                              "99999999999999999999",
                              "-0x80000000"};
const char* const comments[] = {"", "", "", " ;c", "\t; x=1", " ;", "#c", " # c", ";c"};
const char* const atoms[] = {
    "=",    ":",         ";",  "#",         "[",  "]",        " ",        "\t",
    "x",    "5",         "0x", "-",         "\r", "Keyboard", "keyDrift", "\xEF\xBB\xBF",
    "\xFF", "keyM_UP=9", " ;", "[Keyboard]"};

std::string Generator::keyLine() {
    std::string text = pick(spaces);
    text += pick(names);
    text += pick(spaces);
    text += pick(separators);
    text += pick(spaces);
    text += pick(values);
    text += pick(spaces);
    text += pick(comments);
    return text;
}

std::string Generator::line() {
    std::string text;
    switch (below(10)) {
        case 0:
            text = std::string(pick(spaces)) + pick(headers) + pick(spaces) + pick(comments);
            break;
        case 1:
            text = std::string(pick(spaces)) + (chance(50) ? ";" : "#") + pick(names) + pick(separators);
            break;
        case 2:
            text = pick(spaces);
            break;
        case 3: {
            // An indented line, which continues a key or is a key line itself.
            text = std::string(1 + below(2), ' ') + (chance(50) ? pick(values) : keyLine());
            break;
        }
        case 4: {
            const std::size_t count = 1 + below(6);
            for (std::size_t i = 0; i < count; ++i) text += pick(atoms);
            break;
        }
        case 5: {
            // Long: padding somewhere in a key line takes it around the 199
            // characters that one piece holds.
            text = keyLine();
            const std::size_t target = 190 + below(25);
            if (text.size() < target) {
                const std::size_t at = below(text.size() + 1);
                text.insert(at, std::string(target - text.size(), chance(70) ? ' ' : 'x'));
            }
            break;
        }
        default:
            text = keyLine();
            break;
    }
    if (chance(1)) text.insert(below(text.size() + 1), 1, '\0');
    return text;
}

std::string Generator::file() {
    std::string text;
    if (chance(10)) text += "\xEF\xBB\xBF";
    // Most files open on a header, so that the Keyboard keys are often reached.
    if (chance(60)) text += std::string(pick(keyboardHeaders)) + (chance(15) ? "\r\n" : "\n");
    const bool crlf = chance(15);
    const std::size_t lines = below(16);
    for (std::size_t i = 0; i < lines; ++i) {
        text += line();
        if (i + 1 < lines || chance(80)) text += crlf ? "\r\n" : "\n";
    }
    return text;
}

using inih_differences::mayShowADifference;
using inih_differences::pieces;

TEST(settingsInih, GeneratedFilesAgreeOutsideTheListedDifferences) {
    const ScratchFolder folder;
    ASSERT_TRUE(folder.ready());
    Generator generator(20240601);
    const int fileCount = 10000;
    int compared = 0, passedOver = 0, withValues = 0, withErrors = 0;
    for (int n = 0; n < fileCount; ++n) {
        const std::string text = generator.file();
        bool skip = false;
        for (const std::string& piece : pieces(text)) skip = skip || mayShowADifference(piece);
        if (skip) {
            ++passedOver;
            continue;
        }
        // A new file each time: rewriting one in place costs a flush per read on
        // some file systems.
        const std::string path = "generated-" + std::to_string(n) + ".ini";
        ASSERT_TRUE(writeBytes(path, text));
        // The reader without names: generated values name keys (F3) freely.
        const Answers ours = ourAnswers(IniReader(path.c_str(), plainKeys.data(), askedCount));
        const Answers inih = inihAnswers(path);
        std::remove(path.c_str());
        ASSERT_TRUE(agree(ours, inih))
            << "file " << n << ":\n"
            << testing::PrintToString(text) << "\n ours " << describe(ours) << "\n inih " << describe(inih);
        // The bytes in memory read as the file does.
        const Answers fromMemory =
            ourAnswers(IniReader(text.data(), text.size(), plainKeys.data(), askedCount));
        ASSERT_TRUE(agree(fromMemory, ours)) << "file " << n;
        ++compared;
        if (ours.parseError > 0) ++withErrors;
        for (long value : ours.values) {
            if (value != sentinel) {
                ++withValues;
                break;
            }
        }
    }
    // The comparison means something only if most files were compared and they
    // read to numbers and errors alike.
    EXPECT_GT(compared, fileCount / 2);
    EXPECT_GT(withValues, compared / 3);
    EXPECT_GT(withErrors, compared / 10);
    std::printf("compared %d files (%d with a number, %d with an error), passed over %d\n", compared,
                withValues, withErrors, passedOver);
}

}  // namespace
