// The problem record of loading Valtrane.ini and its messages: the values
// loaded stay those of loadSettings(Settings&), the record keeps its bound, and
// every message fits the feed and carries nothing of the file that formats it.
// What each kind of problem says is in the valtrane-sim settings baselines
// (tests/cli/problems/).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "settings/input_clashes.h"
#include "settings/settings.h"
#include "settings/settings_problems.h"
#include "tests/settings/settings_cases.h"
#include "tests/support/test_paths.h"

using namespace settings_cases;

namespace {

static_assert(std::is_trivial_v<SettingsProblems>, "kept in the plugin's state, zero-initialised");

// A problem table no load leaves as it is.
SettingsProblems scribbled() {
    SettingsProblems problems;
    std::memset(&problems, 0x5A, sizeof problems);
    return problems;
}

class settingsProblems : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.ready()); }

    int load(const std::string& text) {
        EXPECT_TRUE(writeBytes("Valtrane.ini", text));
        return loadSettings(settings, problems);
    }

    Settings settings;
    SettingsProblems problems = scribbled();
    ScratchFolder folder;
};

std::string message(const SettingsProblem& problem) {
    char text[settingsMessageSize];
    const std::size_t length = formatSettingsProblem(problem, text, sizeof text);
    EXPECT_EQ(length, std::strlen(text));
    return text;
}

bool isWholeUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC2 ? 2
                                                  : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

TEST_F(settingsProblems, LoadKeepsTheValuesOfThePlainLoad) {
    for (const Case& c : cases) {
        const std::string bytes = readBytes(casePath(c.file));
        Settings plain;
        ASSERT_TRUE(writeBytes("Valtrane.ini", bytes));
        const int plainResult = loadSettings(plain);
        settings = Settings{};
        EXPECT_EQ(load(bytes), plainResult) << c.file;
        EXPECT_EQ(std::memcmp(&settings, &plain, sizeof plain), 0) << c.file;
        EXPECT_LE(problems.keptCount, settingsProblemsKept) << c.file;
    }
}

TEST_F(settingsProblems, CleanAndUnreadableFilesKeepNoProblem) {
    EXPECT_EQ(load(readBytes(VALTRANE_DEFAULT_INI)), 0);
    EXPECT_EQ(problems.total, 0u);
    EXPECT_EQ(problems.keptCount, 0u);

    // -1 turns a key and a pad button off on purpose.
    EXPECT_EQ(load("[Keyboard]\nkeyDrift=-1\n[Gamepad]\npadDrift=-1\n"), 0);
    EXPECT_EQ(problems.total, 0u);

    problems = scribbled();
    ASSERT_EQ(std::remove("Valtrane.ini"), 0);
    EXPECT_LT(loadSettings(settings, problems), 0);
    EXPECT_EQ(problems.total, 0u);
    EXPECT_EQ(problems.keptCount, 0u);
}

TEST_F(settingsProblems, KeepsSixteenAndCountsTheRest) {
    std::string text = "[Keyboard]\n";
    for (int i = 0; i < 40; ++i) text += "wrong" + std::to_string(i) + "=1\n";
    load(text);
    EXPECT_EQ(problems.total, 40u);
    ASSERT_EQ(problems.keptCount, settingsProblemsKept);
    EXPECT_STREQ(problems.kept[15].text, "wrong15");
    EXPECT_EQ(problems.kept[15].line, 17u);

    char tail[settingsMessageSize];
    const std::size_t length = formatMoreSettingsProblems(37, tail, sizeof tail);
    EXPECT_EQ(length, std::strlen(tail));
    EXPECT_STREQ(tail,
                 "\xE2\x80\xA6"
                 "and 37 more in Valtrane.ini");
}

TEST_F(settingsProblems, LinesAreThePlayersLinesWhateverTheirLength) {
    // The long comment is read in two pieces, the second no comment: the
    // reader's error counts pieces, the record the player's lines.
    EXPECT_EQ(load("[Keyboard]\n;" + std::string(300, 'x') + "\nbad line\n"), 3);
    ASSERT_EQ(problems.keptCount, 2u);
    EXPECT_EQ(problems.kept[0].kind, SettingsProblemKind::notNameValue);
    EXPECT_EQ(problems.kept[0].line, 2u);  // the long comment's own tail
    EXPECT_EQ(problems.kept[1].line, 3u);
    EXPECT_STREQ(problems.kept[1].text, "bad line");
}

// A key setting holds a code a key can send the keyboard handler: Microsoft's
// list less the mouse buttons, what it leaves reserved or unassigned, and the
// codes of input-method (0xE5) and injected (0xE7) keystrokes. The sided
// modifier codes are keys (the key table records them), and so are the
// Brazilian ABNT keyboard's 0xC1 and 0xC2.
TEST_F(settingsProblems, ANumberNoKeySendsIsNoKey) {
    struct Case {
        const char* written;
        bool noKey;
    };
    const Case cases[] = {
        {"0", true},     {"1", true},     {"2", true},       {"3", false},    {"4", true},
        {"5", true},     {"6", true},     {"0x07", true},    {"9", false},    {"0x0A", true},
        {"0x0B", true},  {"0x0C", false}, {"0x0E", true},    {"0x0F", true},  {"0x39", false},
        {"0x3A", true},  {"0x40", true},  {"0x41", false},   {"0x5E", true},  {"0x5F", false},
        {"0x87", false}, {"0x88", true},  {"0x8F", true},    {"0x90", false}, {"0x97", true},
        {"0x9F", true},  {"0xA0", false}, {"0xA5", false},   {"0xB7", false}, {"0xB8", true},
        {"0xB9", true},  {"0xBA", false}, {"0xC1", false},   {"0xC2", false}, {"0xC3", true},
        {"0xDA", true},  {"0xDB", false}, {"0xE0", true},    {"0xE4", false}, {"0xE5", true},
        {"0xE6", false}, {"0xE7", true},  {"0xE8", true},    {"0xFC", true},  {"0xFE", false},
        {"0xFF", true},  {"-1", false},   {"LSHIFT", false},
    };
    for (const Case& c : cases) {
        load(std::string("[Keyboard]\nkeyOpenMenu=") + c.written + "\n");
        EXPECT_EQ(problems.keptCount, c.noKey ? 1u : 0u) << c.written;
        if (c.noKey && problems.keptCount == 1) {
            EXPECT_EQ(problems.kept[0].kind, SettingsProblemKind::noSuchInput) << c.written;
            EXPECT_EQ(message(problems.kept[0]), std::string("Valtrane.ini line 2: \"") + c.written +
                                                     "\" is no key; keyOpenMenu is off");
        }
    }
}

// strtol reads "08" as octal 0 and stops at the 8: the player is told what the
// number was read as, and what the setting then is.
TEST_F(settingsProblems, AnOctalNumberStoppedAtAnEightOrNineSaysWhatItReadAs) {
    struct Case {
        const char* written;
        const char* message;  // nullptr: no problem
    };
    const Case cases[] = {
        {"08", "\"08\" reads as 0 (a leading 0 is octal); keyDrift is off"},
        {" -09", "\"-09\" reads as 0 (a leading 0 is octal); keyDrift is off"},
        {"0108", "\"0108\" reads as 8 (a leading 0 is octal); keyDrift is BACK"},
        {"0x18", nullptr},
        {"010", nullptr},
        {"8", nullptr},
        {"80", nullptr},
    };
    for (const Case& c : cases) {
        load(std::string("[Keyboard]\nkeyDrift=") + c.written + "\n");
        if (c.message == nullptr) {
            EXPECT_EQ(problems.keptCount, 0u) << c.written;
            continue;
        }
        ASSERT_EQ(problems.keptCount, 1u) << c.written;
        EXPECT_EQ(problems.kept[0].kind, SettingsProblemKind::octalNumber);
        EXPECT_EQ(message(problems.kept[0]), std::string("Valtrane.ini line 2: ") + c.message);
    }
}

TEST_F(settingsProblems, SaysWhatTheSettingKeeps) {
    settings.keyOpenMenu = 0x74;  // F5, from an earlier load
    load("[Keyboard]\nkeyOpenMenu=F55\n");
    ASSERT_EQ(problems.keptCount, 1u);
    EXPECT_EQ(message(problems.kept[0]), "Valtrane.ini line 2: \"F55\" is no key; keyOpenMenu stays F5");
}

TEST_F(settingsProblems, SharedInputsAreBlamedOnTheLaterLine) {
    load("[Keyboard]\nkeyM_DOWN=104\nkeyM_SELECT=65\n\nkeyM_BACK=65\n");
    ASSERT_EQ(problems.keptCount, 2u);
    EXPECT_EQ(message(problems.kept[0]),
              "Valtrane.ini line 2: keyM_UP and keyM_DOWN share NUMPAD8; keyM_DOWN never acts");
    EXPECT_EQ(message(problems.kept[1]),
              "Valtrane.ini line 5: keyM_SELECT and keyM_BACK share A; keyM_BACK never acts");
}

// Every kind, setting and clash, with the line numbers and written texts that
// make messages longest.
std::vector<SettingsProblem> everyProblem() {
    const char* const texts[] = {
        "x",
        "~r~~n~~h~~s~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
        "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89"
        "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89"
        "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89",
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
        "\x01\x7F\xFF\xC3(\xED\xA0\x80\xE2\x82~",
    };
    const std::uint32_t lines[] = {0, 1, 99999, UINT32_MAX};
    // A shared input is a key (0..254) or a game control (0..360).
    const std::int32_t values[] = {-1, 0, 114, 202, 254, 360, INT32_MIN, INT32_MAX};
    std::vector<SettingsProblem> all;
    for (std::uint8_t kind = 1; kind <= static_cast<std::uint8_t>(SettingsProblemKind::octalNumber); ++kind) {
        const std::size_t rows = kind == static_cast<std::uint8_t>(SettingsProblemKind::sharedInput)
                                     ? inputClashes.size()
                                     : settingCount;
        for (std::size_t row = 0; row < rows; ++row)
            for (const char* text : texts)
                for (std::uint32_t line : lines)
                    for (std::int32_t value : values)
                        for (bool cut : {false, true}) {
                            if (kind == static_cast<std::uint8_t>(SettingsProblemKind::sharedInput) &&
                                (value < 0 || value > 360))
                                continue;
                            SettingsProblem problem{};
                            problem.kind = static_cast<SettingsProblemKind>(kind);
                            problem.setting = static_cast<std::uint8_t>(row);
                            problem.clash = static_cast<std::uint8_t>(row);
                            problem.line = line;
                            problem.value = value;
                            problem.textCut = cut;
                            std::strncpy(problem.text, text, settingsProblemTextSize - 1);
                            all.push_back(problem);
                        }
    }
    return all;
}

TEST(settingsProblemMessages, FitTheFeedAndCarryNoFormattingFromTheFile) {
    std::size_t longest = 0;
    for (const SettingsProblem& problem : everyProblem()) {
        const std::string text = message(problem);
        ASSERT_LE(text.size(), settingsMessageMax) << text;
        ASSERT_EQ(text.find('~'), std::string::npos) << text;
        ASSERT_TRUE(isWholeUtf8(text)) << text;
        ASSERT_EQ(text.compare(0, 12, "Valtrane.ini"), 0) << text;
        if (text.size() > longest) longest = text.size();
    }
    EXPECT_EQ(longest, settingsMessageMax);
}

// Up to line 99999 only the text as written gives way: what the plugin does
// instead is always said whole.
TEST(settingsProblemMessages, KeepTheirOutcomeWholeUpToLine99999) {
    for (SettingsProblem problem : everyProblem()) {
        if (problem.line != 1) continue;
        const std::string atFirstLine = message(problem);
        problem.line = 99999;
        const std::string far = message(problem);
        const std::size_t open = atFirstLine.find(": ") + 2;
        const char close = atFirstLine[open] == '[' ? ']' : '"';
        const std::string outcome = problem.kind == SettingsProblemKind::sharedInput
                                        ? atFirstLine.substr(open)
                                        : atFirstLine.substr(atFirstLine.find(close, open + 1));
        ASSERT_GE(far.size(), outcome.size());
        EXPECT_EQ(far.substr(far.size() - outcome.size()), outcome) << far;
    }
}

TEST(settingsProblemMessages, SmallBuffersTakeTheStartCutAtAWholeCharacter) {
    SettingsProblem problem{};
    problem.kind = SettingsProblemKind::notNumberOrName;
    problem.line = 3;
    problem.value = 16;
    problem.setting = 1;  // keyDrift
    std::strcpy(problem.text, "\xC3\x89\xC3\x89\xC3\x89");
    const std::string whole = message(problem);
    EXPECT_EQ(whole, "Valtrane.ini line 3: \"\xC3\x89\xC3\x89\xC3\x89\" is no key; keyDrift stays SHIFT");

    char out[settingsMessageSize];
    std::memset(out, 'z', sizeof out);
    EXPECT_EQ(formatSettingsProblem(problem, out, 0), 0u);
    EXPECT_EQ(out[0], 'z');
    for (std::size_t size = 1; size <= whole.size() + 1; ++size) {
        const std::size_t length = formatSettingsProblem(problem, out, size);
        ASSERT_LT(length, size);
        ASSERT_EQ(std::strlen(out), length);
        ASSERT_EQ(whole.compare(0, length, out), 0) << size;
        ASSERT_TRUE(isWholeUtf8(out)) << size;
        // At most the one byte of a cut character is left out.
        if (size <= whole.size()) {
            ASSERT_GE(length + 2, size) << size;
        } else {
            ASSERT_EQ(length, whole.size());
        }
    }
    EXPECT_EQ(formatMoreSettingsProblems(4, out, 2), 0u);  // the ellipsis does not fit: nothing of it
    EXPECT_EQ(formatSettingsProblem(SettingsProblem{}, out, sizeof out), 0u);
}

}  // namespace
