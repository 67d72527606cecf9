// loadSettings over the edge-case files and over input that must not break it.
// Telling the player about a missing file is the frame pass's business (see
// the features tests); loading itself calls no native.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/ini_reader.h"
#include "settings/key_names.h"
#include "settings/settings.h"
#include "tests/settings/settings_cases.h"
#include "tests/support/test_paths.h"

using namespace settings_cases;

namespace {

// Values no file in the tests holds, so a kept value cannot pass for a read one.
Settings presetValues() {
    Settings settings;
    for (std::size_t i = 0; i < keyCount; ++i)
        settings.*settingTable[i].member = 1000 + static_cast<std::int32_t>(i);
    return settings;
}

void expectSettings(const Settings& actual, const Settings& expected) {
    for (std::size_t i = 0; i < keyCount; ++i) {
        EXPECT_EQ(actual.*settingTable[i].member, expected.*settingTable[i].member) << keys[i].name;
    }
}

class settingsLoad : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.ready()); }

    // Loads into settings, which start at presetValues(); returns the result.
    int load() { return loadSettings(settings); }

    Settings settings = presetValues();
    ScratchFolder folder;
};

class settingsCase : public settingsLoad, public testing::WithParamInterface<Case> {};

TEST_P(settingsCase, LoadsWhatTheFormatGives) {
    const Case& c = GetParam();
    const std::string bytes = readBytes(casePath(c.file));
    ASSERT_TRUE(writeBytes("Valtrane.ini", bytes));

    const Settings preset = presetValues();
    EXPECT_EQ(load(), c.parseError);
    Settings expected;
    for (std::size_t i = 0; i < keyCount; ++i)
        expected.*settingTable[i].member = settled(c.values[i], preset.*settingTable[i].member);
    expectSettings(settings, expected);

    // The reader itself: the same answers whether it reads the file or the bytes in memory.
    const IniReader fromFile(casePath(c.file).c_str(), keys, keyCount);
    const IniReader fromMemory(bytes.data(), bytes.size(), keys, keyCount);
    EXPECT_EQ(fromFile.parseError(), c.parseError);
    EXPECT_EQ(fromMemory.parseError(), c.parseError);
    for (std::size_t i = 0; i < keyCount; ++i) {
        const std::int32_t sentinel = -777;
        EXPECT_EQ(fromFile.getInteger(keys[i].section, keys[i].name, sentinel),
                  settled(c.values[i], sentinel))
            << keys[i].name;
        EXPECT_EQ(fromMemory.getInteger(keys[i].section, keys[i].name, sentinel),
                  settled(c.values[i], sentinel))
            << keys[i].name;
    }
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    return name;
}

INSTANTIATE_TEST_SUITE_P(files, settingsCase, testing::ValuesIn(cases), caseName);

TEST_F(settingsLoad, ShippedFileHoldsExactlyTheDefaults) {
    ASSERT_TRUE(writeBytes("Valtrane.ini", readBytes(VALTRANE_DEFAULT_INI)));
    EXPECT_EQ(load(), 0);
    expectSettings(settings, Settings{});
}

TEST_F(settingsLoad, MissingFileIsReportedAndChangesNothing) {
    EXPECT_LT(load(), 0);
    expectSettings(settings, presetValues());
}

TEST_F(settingsLoad, FolderNamedLikeTheFileCountsAsMissing) {
    ASSERT_EQ(mkdir("Valtrane.ini", 0700), 0);
    EXPECT_LT(load(), 0);
    expectSettings(settings, presetValues());
}

TEST_F(settingsLoad, BinaryGarbageKeepsEverySetting) {
    std::string garbage;
    std::uint32_t state = 12345;
    for (int i = 0; i < 64 * 1024; ++i) {
        state = state * 1103515245u + 12345u;
        garbage.push_back(static_cast<char>(state >> 24));
    }
    ASSERT_TRUE(writeBytes("Valtrane.ini", garbage));
    EXPECT_GT(load(), 0);
    expectSettings(settings, presetValues());
}

TEST_F(settingsLoad, MegabyteLineIsReadInPiecesAndReadingGoesOn) {
    const std::string bytes = "[Keyboard]\nkeyDrift=17\n" + std::string(1 << 20, 'x') + "\nkeyOpenMenu=118\n";
    ASSERT_TRUE(writeBytes("Valtrane.ini", bytes));
    settings = Settings{};
    EXPECT_EQ(load(), 3);
    Settings expected;
    expected.keyDrift = 17;
    expected.keyOpenMenu = 118;
    expectSettings(settings, expected);
}

}  // namespace
