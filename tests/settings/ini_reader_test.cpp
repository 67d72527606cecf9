// The reader below loadSettings: its number reading against the C library's
// strtoll, and the parts of its lookup that the settings' own keys do not reach.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ini_reader.h"
#include "tests/support/clamp_to_int32.h"

namespace {

using testing_support::clampToInt32;

// Every text of up to four pieces: what strtol with base 0 reads, and where it
// stops, is decided by these.
TEST(settingsNumber, ReadsAsStrtolWithBaseZeroClampedTo32Bits) {
    // Eighteen pieces cover sign, white space, base prefixes, a non-octal digit after a leading
    // zero ("080" stops after the "0"), hex letters and a value past 32 bits; joined four at a
    // time they give 18^4 = 104976 texts.
    const char* const pieces[] = {"",  " ", "\t", "\n", "+",  "-",           "0",        "7",  "8",
                                  "x", "X", "f",  "G",  "12", "99999999999", "ffffffff", "0x", "080"};
    const std::size_t count = sizeof pieces / sizeof pieces[0];
    std::size_t compared = 0;
    for (std::size_t a = 0; a < count; ++a)
        for (std::size_t b = 0; b < count; ++b)
            for (std::size_t c = 0; c < count; ++c)
                for (std::size_t d = 0; d < count; ++d) {
                    const std::string text = std::string(pieces[a]) + pieces[b] + pieces[c] + pieces[d];
                    char* end = nullptr;
                    errno = 0;
                    const long long expected = std::strtoll(text.c_str(), &end, 0);
                    // strtoll leaves end at the start when it reads no digit: " +" gives false,
                    // while "0x" reads the "0" and gives true with 0.
                    const bool readDigit = end != text.c_str();
                    // -777 is not a value any text can clamp to here, so it shows that a failed
                    // read leaves the output untouched.
                    std::int32_t number = -777;
                    ASSERT_EQ(iniParseNumber(text.c_str(), &number), readDigit) << '"' << text << '"';
                    // A successful read must equal strtoll's result clamped to 32 bits, e.g.
                    // "99999999999" to INT32_MAX.
                    ASSERT_EQ(number, readDigit ? clampToInt32(expected) : -777) << '"' << text << '"';
                    ++compared;
                }
    // Shows that every one of the 104976 combinations was checked.
    EXPECT_EQ(compared, count * count * count * count);
}

// Each row reads successfully; values past either edge clamp, e.g. "0xffffffff" (4294967295) gives
// INT32_MAX.
TEST(settingsNumber, ClampsAtTheEdgesOfTheSigned32BitRange) {
    const struct {
        const char* text;
        std::int32_t number;
    } rows[] = {
        {"2147483647", INT32_MAX},  {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN}, {"-2147483649", INT32_MIN},
        {"0x7fffffff", INT32_MAX},  {"0x80000000", INT32_MAX},
        {"-0x80000000", INT32_MIN}, {"-0x80000001", INT32_MIN},
        {"0xffffffff", INT32_MAX},  {"-0xffffffffffffffffffff", INT32_MIN},
        {"4294967296", INT32_MAX},  {"-4294967297", INT32_MIN},
    };
    for (const auto& row : rows) {
        std::int32_t number = 0;
        EXPECT_TRUE(iniParseNumber(row.text, &number)) << row.text;
        EXPECT_EQ(number, row.number) << row.text;
    }
}

// Builds a reader that knows only this one pair; -1 means the pair was not found.
std::int32_t readOne(const std::string& text, const char* section, const char* key) {
    const IniKey keys[] = {{section, key}};
    return IniReader(text.data(), text.size(), keys, 1).getInteger(section, key, -1);
}

// The header's name is 53 characters; only its first 49 are kept, so neither the full name nor 50
// characters finds the key.
TEST(settingsReader, SectionNamesAreCutTo49Characters) {
    const std::string name49(49, 'S');
    const std::string file = "[" + name49 + "tail]\nk=7\n";
    EXPECT_EQ(readOne(file, name49.c_str(), "k"), 7);
    EXPECT_EQ(readOne(file, (name49 + "tail").c_str(), "k"), -1);
    EXPECT_EQ(readOne(file, (name49 + "t").c_str(), "k"), -1);
    EXPECT_EQ(readOne("[" + name49 + "]\nk=8\n", name49.c_str(), "k"), 8);
}

// Asking "" gives 3, not the 5 under "[]", so the first value of a repeated pair is the one kept.
TEST(settingsReader, KeysBeforeTheFirstHeaderBelongToTheEmptySection) {
    const std::string file = "k=3\n[s]\nk=4\n[]\nk=5\n";
    EXPECT_EQ(readOne(file, "", "k"), 3);
    EXPECT_EQ(readOne(file, "s", "k"), 4);
    EXPECT_EQ(readOne("[]\nk=5\n", "", "k"), 5);
}

// The lookup ignores letter case in section and key, and a pair present in the file but not named
// at construction answers the default.
TEST(settingsReader, AnswersOnlyThePairsNamedUpFront) {
    const std::string file = "[Keyboard]\nkeyDrift=17\nkeyOpenMenu=20\n";
    const IniKey keys[] = {{"keyboard", "KEYDRIFT"}};
    const IniReader reader(file.data(), file.size(), keys, 1);
    EXPECT_EQ(reader.parseError(), 0);
    EXPECT_EQ(reader.getInteger("Keyboard", "keyDrift", -1), 17);
    EXPECT_EQ(reader.getInteger("KEYBOARD", "keydrift", -1), 17);
    EXPECT_EQ(reader.getInteger("Keyboard", "keyOpenMenu", -1), -1);
    EXPECT_EQ(reader.getInteger("Other", "keyDrift", -1), -1);
}

TEST(settingsReader, KeepsAtMostItsFixedNumberOfPairs) {
    std::string file = "[s]\n";
    std::string names[iniMaxKeys + 1];
    IniKey keys[iniMaxKeys + 1];
    for (std::size_t i = 0; i <= iniMaxKeys; ++i) {
        names[i] = "k" + std::to_string(i);
        // IniKey holds c_str pointers, so names must outlive the reader.
        keys[i] = {"s", names[i].c_str()};
        file += names[i] + "=" + std::to_string(i + 1) + "\n";
    }
    const IniReader reader(file.data(), file.size(), keys, iniMaxKeys + 1);
    // Values are i+1, so the last kept pair, index iniMaxKeys-1, reads iniMaxKeys; the extra pair
    // is dropped.
    EXPECT_EQ(reader.getInteger("s", keys[iniMaxKeys - 1].name, -1), static_cast<std::int32_t>(iniMaxKeys));
    EXPECT_EQ(reader.getInteger("s", keys[iniMaxKeys].name, -1), -1);
}

// A path that cannot be opened gives a negative error, and every lookup returns its default.
TEST(settingsReader, UnreadableFileIsNegative) {
    const IniKey keys[] = {{"Keyboard", "keyDrift"}};
    const IniReader missing("no-such-folder/Valtrane.ini", keys, 1);
    EXPECT_LT(missing.parseError(), 0);
    EXPECT_EQ(missing.getInteger("Keyboard", "keyDrift", 16), 16);
}

}  // namespace
