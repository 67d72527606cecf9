// The game's scaleform movies: loading after a request, the instructional-
// buttons movie's slots and drawing, the control glyphs for the device in use,
// the device change, and every fault the game reports about them.
#include <algorithm>
#include <functional>
#include <string>

#include "natives/natives.h"
#include "tests/support/game_fixture.h"

namespace {

class Scaleform : public testing_support::GameTest {
protected:
    Scaleform() { game.setScaleformLoadFrames(0); }
};

// A movie that has loaded and holds one slot, laid out in one row.
std::int32_t buildStrip() {
    const std::int32_t movie = requestScaleformMovie("instructional_buttons");
    beginScaleformMovieMethod(movie, "SET_DATA_SLOT");
    scaleformMovieMethodAddParamInt(0);
    scaleformMovieMethodAddParamPlayerNameString("t_F3%b_2");
    beginTextCommandScaleformString("STRING");
    addTextComponentString("Close");
    endTextCommandScaleformString();
    endScaleformMovieMethod();
    beginScaleformMovieMethod(movie, "DRAW_INSTRUCTIONAL_BUTTONS");
    scaleformMovieMethodAddParamInt(0);
    endScaleformMovieMethod();
    return movie;
}

TEST_F(Scaleform, AMovieLoadsTheSetNumberOfFramesAfterItsRequest) {
    game.setScaleformLoadFrames(2);
    std::int32_t movie = 0;
    runOnScript([&] { movie = requestScaleformMovie("instructional_buttons"); });
    const auto loadedNow = [&] {
        bool loaded = false;
        runOnScript([&] { loaded = hasScaleformMovieLoaded(movie); });
        return loaded;
    };
    EXPECT_FALSE(loadedNow());
    EXPECT_TRUE(loadedNow());
    EXPECT_EQ(newEvents(), (std::vector<std::string>{"scaleform movie=instructional_buttons state=requested",
                                                     "scaleform movie=instructional_buttons state=loaded"}));
    runOnScript([&] { setScaleformMovieAsNoLongerNeeded(&movie); });
    EXPECT_EQ(newEvents(), std::vector<std::string>{"scaleform movie=instructional_buttons state=released"});
    EXPECT_TRUE(game.heldMovies().empty());
}

TEST_F(Scaleform, TheStripIsDrawnAsItsLastLayoutInTheFramesThatDrawIt) {
    std::int32_t movie = 0;
    runOnScript([&] {
        movie = buildStrip();
        drawScaleformMovieFullscreen(movie, 255, 255, 255, 255);
    });
    ASSERT_EQ(game.lastFrame().helpStrips.size(), 1u);
    const sim::HelpSlot& slot = game.lastFrame().helpStrips[0].slots.at(0);
    EXPECT_EQ(slot.glyphs, (std::vector<std::string>{"t_F3", "b_2"}));
    EXPECT_EQ(slot.text, "Close");
    const auto events = newEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "help slot=0 glyphs=t_F3%b_2 text=Close"),
              events.end());
    runtime.runFrame();  // a frame that does not draw it shows none
    EXPECT_TRUE(game.lastFrame().helpStrips.empty());
}

// The game shows a label's text in the player's language; the simulator
// shows its English text.
TEST_F(Scaleform, ASlotsLabelIsShownAsItsText) {
    std::int32_t movie = 0;
    runOnScript([&] {
        movie = requestScaleformMovie("instructional_buttons");
        beginScaleformMovieMethod(movie, "SET_DATA_SLOT");
        scaleformMovieMethodAddParamInt(0);
        scaleformMovieMethodAddParamPlayerNameString("b_1");
        beginTextCommandScaleformString("HUD_INPUT2");
        endTextCommandScaleformString();
        endScaleformMovieMethod();
    });
    EXPECT_TRUE(takeFaults().empty());
    const auto events = newEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "help slot=0 glyphs=b_1 text=Select"), events.end());
}

TEST_F(Scaleform, AControlsGlyphIsItsKeyCapOrItsPadIconAndTheDeviceChangeLastsOneFrame) {
    std::string glyph;
    bool changed = true;
    const auto ask = [&] {
        runOnScript([&] {
            glyph = controlInstructionalButtonsString(2, 202, true);  // INPUT_FRONTEND_CANCEL
            changed = haveControlsChanged(2);
        });
    };
    ask();
    EXPECT_EQ(glyph, "w_BACKSPACE");
    EXPECT_FALSE(changed);
    game.padPress(sim::PadButton::lb);
    ask();
    EXPECT_EQ(glyph, "b_2");  // B
    EXPECT_TRUE(changed);
    ask();
    EXPECT_FALSE(changed);
}

struct FaultCase {
    const char* name;
    std::function<void()> onScript;
    const char* fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class ScaleformFault : public Scaleform, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ScaleformFault, IsReported) {
    runOnScript(GetParam().onScript);
    runtime.runFrame();  // the frame's end
    const auto faults = takeFaults();
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << faults[0];
}

std::int32_t releasedMovie = 0;

INSTANTIATE_TEST_SUITE_P(
    WrongUses, ScaleformFault,
    ::testing::Values(
        FaultCase{"ParamOutsideAMethod", [] { scaleformMovieMethodAddParamInt(1); },
                  "scaleformMovieMethodAddParamInt outside a scaleform method"},
        FaultCase{"EndOutsideAMethod", [] { endScaleformMovieMethod(); }, "endScaleformMovieMethod outside"},
        FaultCase{"TextParamOutsideAMethod",
                  [] {
                      beginTextCommandScaleformString("STRING");
                      addTextComponentString("Close");
                      endTextCommandScaleformString();
                  },
                  "endTextCommandScaleformString outside a scaleform method"},
        FaultCase{"ALabelTheGameDoesNotHave",
                  [] {
                      beginTextCommandScaleformString("HUD_INPUT_CLOSE");
                      endTextCommandScaleformString();
                  },
                  "beginTextCommandScaleformString with the label \"HUD_INPUT_CLOSE\": the game has only "
                  "\"STRING\" and its labels HUD_INPUT2, HUD_INPUT3"},
        FaultCase{"AComponentForALabel",
                  [] {
                      beginTextCommandScaleformString("HUD_INPUT2");
                      addTextComponentString("Select");
                      endTextCommandScaleformString();
                  },
                  "addTextComponentString for the label HUD_INPUT2, which takes no component"},
        FaultCase{"MethodOnAHandleNeverRequested", [] { beginScaleformMovieMethod(7, "CLEAR_ALL"); },
                  "beginScaleformMovieMethod on the scaleform handle 7, which was never requested"},
        FaultCase{"DrawOnAHandleNeverRequested", [] { drawScaleformMovieFullscreen(7, 255, 255, 255, 255); },
                  "drawScaleformMovieFullscreen on the scaleform handle 7, which was never requested"},
        FaultCase{"MethodOnAMovieGivenBack",
                  [] {
                      releasedMovie = requestScaleformMovie("instructional_buttons");
                      const std::int32_t stale = releasedMovie;
                      setScaleformMovieAsNoLongerNeeded(&releasedMovie);
                      beginScaleformMovieMethod(stale, "CLEAR_ALL");
                  },
                  "which was already given back"},
        FaultCase{"DrawOfAMovieGivenBack",
                  [] {
                      releasedMovie = requestScaleformMovie("instructional_buttons");
                      const std::int32_t stale = releasedMovie;
                      setScaleformMovieAsNoLongerNeeded(&releasedMovie);
                      drawScaleformMovieFullscreen(stale, 255, 255, 255, 255);
                  },
                  "which was already given back"},
        FaultCase{
            "GivenBackTwice",
            [] {
                releasedMovie = requestScaleformMovie("instructional_buttons");
                std::int32_t copy = releasedMovie;
                setScaleformMovieAsNoLongerNeeded(&releasedMovie);
                setScaleformMovieAsNoLongerNeeded(&copy);
            },
            "setScaleformMovieAsNoLongerNeeded on the scaleform handle 1 (instructional_buttons), which was "
            "already given back"},
        FaultCase{"RequestedAgainWhileHeld",
                  [] {
                      requestScaleformMovie("instructional_buttons");
                      requestScaleformMovie("instructional_buttons");
                  },
                  "requestScaleformMovie(\"instructional_buttons\") while the script already holds it"},
        FaultCase{"MethodInsideAMethod",
                  [] {
                      const std::int32_t movie = requestScaleformMovie("instructional_buttons");
                      beginScaleformMovieMethod(movie, "CLEAR_ALL");
                      beginScaleformMovieMethod(movie, "CLEAR_ALL");
                      endScaleformMovieMethod();
                  },
                  "while the method CLEAR_ALL is still open"},
        FaultCase{
            "MethodOpenAtTheEndOfTheFrame",
            [] { beginScaleformMovieMethod(requestScaleformMovie("instructional_buttons"), "CLEAR_ALL"); },
            "the scaleform method CLEAR_ALL was still open at the end of the frame"},
        FaultCase{"AGlyphOutsideTheGrammar",
                  [] {
                      const std::int32_t movie = requestScaleformMovie("instructional_buttons");
                      beginScaleformMovieMethod(movie, "SET_DATA_SLOT");
                      scaleformMovieMethodAddParamInt(0);
                      scaleformMovieMethodAddParamPlayerNameString("t_F10");
                      scaleformMovieMethodAddParamPlayerNameString("Close");
                      endScaleformMovieMethod();
                  },
                  "the glyph \"t_F10\" is no key cap"},
        FaultCase{"ASlotWithoutItsLabel",
                  [] {
                      const std::int32_t movie = requestScaleformMovie("instructional_buttons");
                      beginScaleformMovieMethod(movie, "SET_DATA_SLOT");
                      scaleformMovieMethodAddParamInt(0);
                      scaleformMovieMethodAddParamPlayerNameString("t_F3");
                      endScaleformMovieMethod();
                  },
                  "SET_DATA_SLOT takes the slot"},
        FaultCase{"AClearSpaceWithoutItsInteger",
                  [] {
                      const std::int32_t movie = requestScaleformMovie("instructional_buttons");
                      beginScaleformMovieMethod(movie, "SET_CLEAR_SPACE");
                      endScaleformMovieMethod();
                  },
                  "SET_CLEAR_SPACE takes one integer"},
        FaultCase{"ABackgroundOfThreeValues",
                  [] {
                      const std::int32_t movie = requestScaleformMovie("instructional_buttons");
                      beginScaleformMovieMethod(movie, "SET_BACKGROUND_COLOUR");
                      for (int i = 0; i < 3; ++i) scaleformMovieMethodAddParamInt(0);
                      endScaleformMovieMethod();
                  },
                  "SET_BACKGROUND_COLOUR takes four integers"},
        FaultCase{"ALayoutThatIsNoInteger",
                  [] {
                      const std::int32_t movie = requestScaleformMovie("instructional_buttons");
                      beginScaleformMovieMethod(movie, "DRAW_INSTRUCTIONAL_BUTTONS");
                      scaleformMovieMethodAddParamPlayerNameString("0");
                      endScaleformMovieMethod();
                  },
                  "DRAW_INSTRUCTIONAL_BUTTONS takes one integer"},
        FaultCase{"AGlyphOfAControlOutsideTheList", [] { controlInstructionalButtonsString(2, 361, true); },
                  "controlInstructionalButtonsString slot 2: control 361 outside 0..360"},
        FaultCase{"AGlyphInAGroupOutsideTheThree", [] { controlInstructionalButtonsString(3, 202, true); },
                  "controlInstructionalButtonsString slot 1: control group 3 outside 0..2"},
        FaultCase{"ADeviceChangeInAGroupOutsideTheThree", [] { haveControlsChanged(5); },
                  "haveControlsChanged slot 1: control group 5 outside 0..2"}));

TEST_F(Scaleform, AMovieTheScriptStoppedUsingIsAFaultWhenTheScriptEnds) {
    runOnScript([] { requestScaleformMovie("instructional_buttons"); });
    runtime.runFrames(300);
    game.scriptEnded();  // used 300 frames ago: still in use, no fault
    EXPECT_TRUE(takeFaults().empty());
    runtime.runFrame();
    game.scriptEnded();
    const auto faults = takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("the script ended holding the scaleform movie instructional_buttons"),
              std::string::npos);
}

}  // namespace
