// loadSettings over the edge-case files and over input that must not break it,
// on the simulated runtime (the missing-file message is a notification).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "natives/hashes.h"
#include "settings/ini_reader.h"
#include "settings/settings.h"
#include "tests/settings/settings_cases.h"
#include "tests/support/plugin_fixture.h"

using namespace settings_cases;

namespace {

std::int32_t Settings::*const fields[keyCount] = {
    &Settings::keyOpenMenu, &Settings::keyDrift,   &Settings::keyM_UP,     &Settings::keyM_DOWN,
    &Settings::keyM_LEFT,   &Settings::keyM_RIGHT, &Settings::keyM_SELECT, &Settings::keyM_BACK,
};

// Values no file in the tests holds, so a kept value cannot pass for a read one.
Settings presetValues() {
    Settings settings;
    for (std::size_t i = 0; i < keyCount; ++i) settings.*fields[i] = 1000 + static_cast<std::int32_t>(i);
    return settings;
}

void expectSettings(const Settings& actual, const Settings& expected) {
    for (std::size_t i = 0; i < keyCount; ++i) {
        EXPECT_EQ(actual.*fields[i], expected.*fields[i]) << keys[i].name;
    }
}

class settingsLoad : public testing_support::RuntimeTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder.ready()); }

    void load() {
        runOnScript([] { loadSettings(); });
    }

    void expectNoNativeCalls() { EXPECT_TRUE(runtime.calls().empty()) << runtime.calls().size() << " calls"; }

    void expectMissingNotification() {
        const auto& calls = runtime.calls();
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].hash, nativeHashes::beginNotificationText);
        EXPECT_EQ(testing_support::slotText(calls[0].slots[0]), "STRING");
        EXPECT_EQ(calls[1].hash, nativeHashes::addTextComponentString);
        EXPECT_EQ(testing_support::slotText(calls[1].slots[0]), "Valtrane.ini is Missing");
        EXPECT_EQ(calls[2].hash, nativeHashes::drawNotification);
        EXPECT_EQ(calls[2].slots[0], 0u);
        EXPECT_EQ(calls[2].slots[1], 0u);
    }

    ScratchFolder folder;
};

class settingsCase : public settingsLoad, public testing::WithParamInterface<Case> {};

TEST_P(settingsCase, LoadsWhatTheFormatGives) {
    const Case& c = GetParam();
    const std::string bytes = readBytes(casePath(c.file));
    ASSERT_TRUE(writeBytes("Valtrane.ini", bytes));

    const Settings preset = presetValues();
    pluginState.settings = preset;
    load();
    Settings expected;
    for (std::size_t i = 0; i < keyCount; ++i) expected.*fields[i] = settled(c.values[i], preset.*fields[i]);
    expectSettings(pluginState.settings, expected);
    expectNoNativeCalls();

    // The reader itself: the parse-error result (which loadSettings hides), and
    // the same answers whether it reads the file or the bytes in memory.
    const IniReader fromFile(casePath(c.file).c_str(), keys, keyCount);
    const IniReader fromMemory(bytes.data(), bytes.size(), keys, keyCount);
    EXPECT_EQ(fromFile.parseError(), c.parseError);
    EXPECT_EQ(fromMemory.parseError(), c.parseError);
    for (std::size_t i = 0; i < keyCount; ++i) {
        const std::int32_t sentinel = -777;
        EXPECT_EQ(fromFile.getInteger(keys[i].section, keys[i].name, sentinel), settled(c.values[i], sentinel))
            << keys[i].name;
        EXPECT_EQ(fromMemory.getInteger(keys[i].section, keys[i].name, sentinel), settled(c.values[i], sentinel))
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
    pluginState.settings = presetValues();
    load();
    expectSettings(pluginState.settings, Settings{});
    expectNoNativeCalls();
    EXPECT_EQ(IniReader("Valtrane.ini", keys, keyCount).parseError(), 0);
}

TEST_F(settingsLoad, MissingFileIsReportedAndChangesNothing) {
    pluginState.settings = presetValues();
    load();
    expectSettings(pluginState.settings, presetValues());
    expectMissingNotification();
}

TEST_F(settingsLoad, FolderNamedLikeTheFileCountsAsMissing) {
    ASSERT_EQ(mkdir("Valtrane.ini", 0700), 0);
    pluginState.settings = presetValues();
    load();
    expectSettings(pluginState.settings, presetValues());
    expectMissingNotification();
    EXPECT_LT(IniReader("Valtrane.ini", keys, keyCount).parseError(), 0);
}

TEST_F(settingsLoad, BinaryGarbageKeepsEverySetting) {
    std::string garbage;
    std::uint32_t state = 12345;
    for (int i = 0; i < 64 * 1024; ++i) {
        state = state * 1103515245u + 12345u;
        garbage.push_back(static_cast<char>(state >> 24));
    }
    ASSERT_TRUE(writeBytes("Valtrane.ini", garbage));
    pluginState.settings = presetValues();
    load();
    expectSettings(pluginState.settings, presetValues());
    expectNoNativeCalls();
    EXPECT_GT(IniReader("Valtrane.ini", keys, keyCount).parseError(), 0);
}

TEST_F(settingsLoad, MegabyteLineIsReadInPiecesAndReadingGoesOn) {
    const std::string bytes = "[Keyboard]\nkeyDrift=17\n" + std::string(1 << 20, 'x') + "\nkeyOpenMenu=118\n";
    ASSERT_TRUE(writeBytes("Valtrane.ini", bytes));
    load();
    Settings expected;
    expected.keyDrift = 17;
    expected.keyOpenMenu = 118;
    expectSettings(pluginState.settings, expected);
    expectNoNativeCalls();
    EXPECT_EQ(IniReader("Valtrane.ini", keys, keyCount).parseError(), 3);
}

}  // namespace
