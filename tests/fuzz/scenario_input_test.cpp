// The scenario fuzzer's input and its seeds: the bytes decode to what they
// encode, and an example converted to actions plays as the example does.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/fuzz/scenario_input.h"
#include "tests/fuzz/scenario_play.h"
#include "tests/fuzz/scenario_seeds.h"
#include "tests/fuzz/settings_checks.h"
#include "tests/support/test_paths.h"

namespace {

using scenario_input::Kind;

class ScenarioSeeds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(settings_checks::enterScratchFolder());
        std::string error;
        ASSERT_TRUE(scenario_seeds::examples(VALTRANE_EXAMPLES, seeds, error)) << error;
    }
    static std::vector<std::pair<std::string, scenario_input::Input>> seeds;
};
std::vector<std::pair<std::string, scenario_input::Input>> ScenarioSeeds::seeds;

// The texts of the notify events of a golden trace, in order.
std::vector<std::string> goldenNotifications(const std::string& name) {
    std::vector<std::string> texts;
    std::ifstream trace(std::string(VALTRANE_EXAMPLES) + "/golden/" + name + ".trace");
    const std::string marker = " notify    text=";
    for (std::string line; std::getline(trace, line);) {
        const auto at = line.find(marker);
        if (at == std::string::npos) continue;
        std::string text = line.substr(at + marker.size());
        if (text.size() >= 2 && text.front() == '"') {
            // A quoted value escapes its quotes and backslashes.
            std::string unquoted;
            for (std::size_t i = 1; i + 1 < text.size(); ++i) {
                if (text[i] == '\\' && i + 2 < text.size()) ++i;
                unquoted += text[i];
            }
            text = unquoted;
        }
        texts.push_back(text);
    }
    return texts;
}

bool editsIni(const std::string& name) {
    std::ifstream scenario(std::string(VALTRANE_EXAMPLES) + "/" + name + ".scn");
    for (std::string line; std::getline(scenario, line);) {
        if (line.rfind("ini-edit", 0) == 0) return true;
    }
    return false;
}

TEST_F(ScenarioSeeds, EveryExampleIsASeedThatEncodesWhatItDecodes) {
    ASSERT_GE(seeds.size(), 6u);
    for (const auto& [name, input] : seeds) {
        const std::string bytes = scenario_input::encode(input);
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        EXPECT_EQ(scenario_input::encode(scenario_input::decode(data, bytes.size())), bytes) << name;
        EXPECT_GT(input.actions.size(), 3u) << name;
    }
}

// The conversion keeps the runner's timing (key repeats, waits, holds): each
// example's seed posts exactly the notifications of its golden trace.
TEST_F(ScenarioSeeds, AnExampleSeedPlaysAsTheExample) {
    int compared = 0;
    for (const auto& [name, input] : seeds) {
        const std::vector<std::string> golden = goldenNotifications(name);
        // An input's Valtrane.ini stays as it starts: an example that edits
        // it in the middle of its run plays otherwise.
        if (golden.empty() || editsIni(name)) continue;
        std::string why;
        std::vector<std::string> notifications;
        EXPECT_TRUE(scenario_play::play(input, why, notifications, scenario_play::wholeInput))
            << name << ": " << why;
        EXPECT_EQ(notifications, golden) << name;
        ++compared;
    }
    EXPECT_GE(compared, 5);
}

// Operands out of their range are taken modulo it; a key past the one-byte
// codes has four bytes of its own.
TEST(ScenarioInput, DecodesEveryKindWithItsOperands) {
    const std::uint8_t bytes[] = {
        0xFF, 0xFF,                          // no Valtrane.ini
        0,    114,                           // press F3
        24,   255,  0x00, 0x01, 0x00, 0x00,  // repeat 256 (24 % 23 = 1)
        2,    8,                             // release Backspace
        3,    9,    215,                     // 10 frames of 16 ms
        4,    0x10, 0x00,                    // the clock at 0xFFFFFFEF
        5,    11,   122,                     // KURUMA (11 % 6), seated at once (122 % 61)
        8,    2,                             // a limit of two vehicles
        9,    200,                           // models load in 200 frames
        11,   0x7F, 0x07, 0x37, 0x04,        // a 1920 x 1080 screen (each side less one)
        12,   17,                            // pad button 1 down (17 % 16)
        36,   15,                            // pad button 15 up (36 % 23 is a release)
        14,   18,                            // the game's change 2 (18 % 16): a loading screen
        15,   0x88, 0x13,                    // engine health 5000 % 5001 - 4000 = 1000
        38,   0x00, 0x00,                    // engine health -4000 (38 % 23)
        16,   5,                             // reload 5 % 3: the developer's
        17,   10,                            // FUTO (10 % 6) never loads
        41,   5,                             // the game drops KURUMA (41 % 23)
        19,   3,                             // another script resumes the feed (odd)
        20,   98,   6,                       // tap keypad 2 over 6 % 4 = 2 frames
        21,   13,   4,                       // tap pad button 13 between two frames (4 % 4)
        22,   3,                             // the focus back (3 % 2)
        3,                                   // a frame with its operands cut off
    };
    const scenario_input::Input input = scenario_input::decode(bytes, sizeof bytes);
    EXPECT_FALSE(input.hasIni);
    ASSERT_EQ(input.actions.size(), 22u);
    const auto& a = input.actions;
    EXPECT_EQ(a[0].kind, Kind::press);
    EXPECT_EQ(a[0].key, 114u);
    EXPECT_EQ(a[1].kind, Kind::repeat);
    EXPECT_EQ(a[1].key, 256u);
    EXPECT_EQ(a[2].kind, Kind::release);
    EXPECT_EQ(a[2].key, 8u);
    EXPECT_EQ(a[3].kind, Kind::frames);
    EXPECT_EQ(a[3].count, 10u);
    EXPECT_EQ(a[3].frameMs, 16u);
    EXPECT_EQ(a[4].tick, 0xFFFFFFEFu);
    EXPECT_EQ(a[5].kind, Kind::enterVehicle);
    EXPECT_STREQ(scenario_input::models[a[5].model], "KURUMA");
    EXPECT_EQ(a[5].number, 0u);
    EXPECT_EQ(a[6].number, 2u);
    EXPECT_EQ(a[7].number, 200u);
    EXPECT_EQ(a[8].number, 1920u);
    EXPECT_EQ(a[8].height, 1080u);
    EXPECT_EQ(a[9].kind, Kind::padPress);
    EXPECT_EQ(a[9].button, 1u);
    EXPECT_EQ(a[10].kind, Kind::padRelease);
    EXPECT_EQ(a[10].button, 15u);
    EXPECT_EQ(a[11].kind, Kind::gameState);
    EXPECT_EQ(a[11].change, static_cast<std::uint32_t>(scenario_input::GameStateChange::loadingScreenOn));
    EXPECT_EQ(a[12].kind, Kind::engineHealth);
    EXPECT_EQ(a[12].health, 1000);
    EXPECT_EQ(a[13].health, -4000);
    EXPECT_EQ(a[14].kind, Kind::reload);
    EXPECT_EQ(a[14].reload, 2u);
    EXPECT_EQ(a[15].kind, Kind::modelNeverLoads);
    EXPECT_STREQ(scenario_input::models[a[15].model], "FUTO");
    EXPECT_EQ(a[16].kind, Kind::dropModel);
    EXPECT_STREQ(scenario_input::models[a[16].model], "KURUMA");
    EXPECT_EQ(a[17].kind, Kind::feed);
    EXPECT_FALSE(a[17].feedPaused);
    EXPECT_EQ(a[18].kind, Kind::tap);
    EXPECT_EQ(a[18].key, 98u);
    EXPECT_EQ(a[18].tapFrames, 2u);
    EXPECT_EQ(a[19].kind, Kind::padTap);
    EXPECT_EQ(a[19].button, 13u);
    EXPECT_EQ(a[19].tapFrames, 0u);
    EXPECT_EQ(a[20].kind, Kind::focus);
    EXPECT_TRUE(a[20].focused);
    EXPECT_EQ(a[21].count, 1u);
    EXPECT_EQ(a[21].frameMs, 1u);
}

TEST(ScenarioInput, TheHeaderGivesTheIniOrNone) {
    const std::uint8_t withIni[] = {3, 0, 'a', '=', '1', 7};
    const scenario_input::Input a = scenario_input::decode(withIni, sizeof withIni);
    EXPECT_TRUE(a.hasIni);
    EXPECT_EQ(a.ini, "a=1");
    ASSERT_EQ(a.actions.size(), 1u);
    EXPECT_EQ(a.actions[0].kind, Kind::damage);

    const std::uint8_t cutShort[] = {0xFF, 0x7F, 'x'};  // 32767 bytes asked, one there
    const scenario_input::Input b = scenario_input::decode(cutShort, sizeof cutShort);
    EXPECT_TRUE(b.hasIni);
    EXPECT_EQ(b.ini, "x");
    EXPECT_TRUE(b.actions.empty());

    const std::uint8_t none[] = {0x00, 0x80};
    EXPECT_FALSE(scenario_input::decode(none, sizeof none).hasIni);
    EXPECT_TRUE(scenario_input::decode(none, 0).hasIni);  // no bytes: an empty file
}

}  // namespace
