// The plugin's help strip: its key caps from the key names, the slots it
// builds for the device in use (inputs turned off left out), the two natives
// of a drawn frame once built, and no scaleform native at all when it is off.
#include <string>

#include "controls/help_strip.h"
#include "natives/hashes.h"
#include "sim/game/call_slots.h"
#include "state/plugin_state.h"
#include "tests/support/game_fixture.h"

namespace {

struct CapCase {
    std::int32_t key;
    const char* token;  // nullptr: no key, no glyph
};

class KeyCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(KeyCap, IsTheKeysNameOnACapOfItsWidth) {
    char token[32] = "unchanged";
    const bool made = keyCapToken(GetParam().key, token, sizeof token);
    if (GetParam().token == nullptr) {
        EXPECT_FALSE(made);
        EXPECT_STREQ(token, "unchanged");
    } else {
        EXPECT_TRUE(made);
        EXPECT_STREQ(token, GetParam().token);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCap,
                         ::testing::Values(CapCase{0x72, "t_F3"}, CapCase{0x41, "t_A"},
                                           CapCase{0x79, "T_F10"}, CapCase{0x08, "T_BACK"},
                                           CapCase{0x68, "w_NUMPAD8"}, CapCase{0x10, "w_SHIFT"},
                                           CapCase{0x5B, "t_91"}, CapCase{5, "t_5"}, CapCase{255, nullptr},
                                           CapCase{-1, nullptr}));

class HelpStrip : public testing_support::GameTest {
protected:
    HelpStrip() { game.setScaleformLoadFrames(0); }

    std::size_t scaleformCalls() const {
        std::size_t count = 0;
        for (const auto& call : runtime.calls()) {
            const char* name = sim::Game::nativeName(call.hash);
            const std::string text = name;
            if (text.find("caleform") != std::string::npos || text == "haveControlsChanged" ||
                text == "controlInstructionalButtonsString") {
                ++count;
            }
        }
        return count;
    }

    std::vector<std::string> helpEvents() {
        std::vector<std::string> lines;
        for (const std::string& line : newEvents()) {
            if (line.rfind("help ", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(HelpStrip, OffBySettingCallsNoScaleformNative) {
    pluginState.settings.instructionalButtons = 0;
    runOnScript([] {
        requestHelpStrip();
        drawHelpStrip();
        noteHelpStripDevice();
        releaseHelpStrip();
    });
    EXPECT_EQ(scaleformCalls(), 0u);
}

TEST_F(HelpStrip, TheKeyboardsSlotsShowTheKeysAsSetAndLeaveOutWhatIsOff) {
    pluginState.settings.keyM_SELECT = -1;  // off: the Select slot goes, Up/Down takes its place
    pluginState.settings.keyM_BACK = 8;     // Backspace: shown once
    runOnScript([] {
        requestHelpStrip();
        drawHelpStrip();
    });
    EXPECT_EQ(helpEvents(),
              (std::vector<std::string>{"help slot=0 glyphs=T_BACK%t_F3 text=Close",
                                        "help slot=1 glyphs=w_NUMPAD8%w_NUMPAD2 text=Up/Down"}));
    runOnScript([] { releaseHelpStrip(); });
    EXPECT_TRUE(game.heldMovies().empty());
}

TEST_F(HelpStrip, ThePadsSlotsAreTheGamesIcons) {
    game.padPress(sim::PadButton::lb);  // the pad taken up, as the game sees it
    pluginState.padInUse = true;
    pluginState.settings.padOpenMenuHold = -1;  // no chord without both buttons
    runOnScript([] {
        requestHelpStrip();
        drawHelpStrip();
        releaseHelpStrip();
    });
    EXPECT_EQ(helpEvents(), (std::vector<std::string>{"help slot=0 glyphs=b_2 text=Close",
                                                      "help slot=1 glyphs=b_1 text=Select",
                                                      "help slot=2 glyphs=b_13%b_14 text=Up/Down"}));
}

// The Select slot's words are the game's label, which the game shows in the
// player's language; the others go as English words.
TEST_F(HelpStrip, TheSelectSlotIsTheGamesLabelWithoutAComponent) {
    runOnScript([] {
        requestHelpStrip();
        drawHelpStrip();
        releaseHelpStrip();
    });
    std::vector<std::string> texts;
    for (const auto& call : runtime.calls()) {
        if (call.hash == nativeHashes::beginTextCommandScaleformString)
            texts.push_back(sim::slotText(call, 0));
        if (call.hash == nativeHashes::addTextComponentString)
            texts.back() += std::string(" ") + sim::slotText(call, 0);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"STRING Close", "HUD_INPUT2", "STRING Up/Down"}));
    EXPECT_TRUE(takeFaults().empty());
}

// Once built, a drawn frame adds the draw and, at the frame's start, the
// device check: two natives.
TEST_F(HelpStrip, ABuiltStripCostsTwoNativesAFrame) {
    runOnScript([] {
        requestHelpStrip();
        drawHelpStrip();
    });
    runtime.calls().clear();
    runOnScript([] {
        noteHelpStripDevice();
        drawHelpStrip();
        releaseHelpStrip();
    });
    ASSERT_EQ(runtime.calls().size(), 3u);
    EXPECT_EQ(runtime.calls()[0].hash, nativeHashes::haveControlsChanged);
    EXPECT_EQ(runtime.calls()[1].hash, nativeHashes::drawScaleformMovieFullscreen);
    EXPECT_EQ(runtime.calls()[2].hash, nativeHashes::setScaleformMovieAsNoLongerNeeded);
}

// A game that names no glyph for the pad's buttons (a null text): each is
// left out, as an input turned off is, and the slots with nothing go too.
class HelpStripWithoutGlyphs : public testing_support::RuntimeTest {};

TEST_F(HelpStripWithoutGlyphs, APadButtonTheGameNamesNoGlyphForIsLeftOut) {
    runtime.setResponder([](sim::NativeCall& call) {
        call.result[0] = call.hash == nativeHashes::requestScaleformMovie ||
                         call.hash == nativeHashes::hasScaleformMovieLoaded ||
                         call.hash == nativeHashes::beginScaleformMovieMethod;
    });
    pluginState.padInUse = true;
    runOnScript([] {
        requestHelpStrip();
        drawHelpStrip();
        releaseHelpStrip();
    });
    std::size_t methods = 0;
    for (const auto& call : runtime.calls()) {
        if (call.hash != nativeHashes::beginScaleformMovieMethod) continue;
        ++methods;
        EXPECT_NE(testing_support::slotText(call.slots[1]), "SET_DATA_SLOT");
    }
    EXPECT_EQ(methods, 4u) << "CLEAR_ALL, SET_CLEAR_SPACE, SET_BACKGROUND_COLOUR, DRAW_INSTRUCTIONAL_BUTTONS";
}

}  // namespace
