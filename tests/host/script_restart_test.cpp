// The simulated runtime's restart of the script at a loaded save: the new life
// on a new context, the replaced life's one last pass, and the faults that
// pass can make. Scripts here are small functions of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "natives/hashes.h"
#include "runtime/runtime.h"
#include "runtime/script_fibre.h"
#include "sim/host/sim_runtime.h"
#include "state/plugin_state.h"

namespace {

using Order = sim::Runtime::ReplacedLifeOrder;

// What a test's script saw: one entry per start, and per life whether a wait
// came back on another fibre than it left from.
struct Lives {
    int started = 0;
    std::vector<bool> sawNewFibre;
};
Lives lives;

// What the replaced life does after its wait came back on a new fibre.
enum class Misbehaviour { none, callNative, waitAgain };
Misbehaviour misbehaviour = Misbehaviour::none;

void lifeScript() {
    const int life = lives.started++;
    lives.sawNewFibre.push_back(false);
    for (;;) {
        void* const fibre = currentScriptFibre();
        scriptWait(0);
        if (currentScriptFibre() == fibre) continue;
        lives.sawNewFibre[static_cast<std::size_t>(life)] = true;
        if (misbehaviour == Misbehaviour::callNative) {
            nativeInit(nativeHashes::playerPedId);
            nativeCall();
        }
        if (misbehaviour == Misbehaviour::waitAgain) scriptWait(0);
        return;
    }
}

struct HINSTANCE__* const module = nullptr;

class ScriptRestart : public ::testing::TestWithParam<Order> {
protected:
    ScriptRestart() {
        lives = Lives{};
        misbehaviour = Misbehaviour::none;
        runtime.setResponder([](sim::NativeCall&) {});
        scriptRegister(module, lifeScript);
        runtime.runFrames(3);
    }

    std::string faults() const {
        std::string text;
        for (const std::string& fault : runtime.faults()) text += fault + "\n";
        return text;
    }

    sim::Runtime runtime;
};

// The new life starts on a new fibre; the replaced one sees the change at its
// wait, whichever runs first, and may return; later frames run the new life
// alone, on a fibre that stays the same.
TEST_P(ScriptRestart, TheReplacedLifeSeesANewFibreAndMayReturn) {
    runtime.restartScript(GetParam());
    runtime.runFrame();
    EXPECT_EQ(lives.started, 2);
    EXPECT_EQ(lives.sawNewFibre, (std::vector<bool>{true, false}));
    runtime.runFrames(5);
    EXPECT_EQ(lives.sawNewFibre, (std::vector<bool>{true, false}));
    EXPECT_TRUE(runtime.faults().empty()) << faults();
}

TEST_P(ScriptRestart, ANativeFromTheReplacedLifeIsAFault) {
    misbehaviour = Misbehaviour::callNative;
    runtime.restartScript(GetParam());
    runtime.runFrame();
    EXPECT_NE(faults().find("by a life of the script that a reload replaced"), std::string::npos) << faults();
}

TEST_P(ScriptRestart, AReplacedLifeThatWaitsAgainIsAFault) {
    misbehaviour = Misbehaviour::waitAgain;
    runtime.restartScript(GetParam());
    runtime.runFrame();
    EXPECT_NE(faults().find("waited again instead of returning"), std::string::npos) << faults();
    EXPECT_NE(faults().find("did not return from the script function"), std::string::npos) << faults();
    runtime.clearFaults();
    runtime.runFrames(2);  // dropped: it never runs again
    EXPECT_TRUE(runtime.faults().empty()) << faults();
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ScriptRestart,
                         ::testing::Values(Order::afterNewLife, Order::beforeNewLife), [](const auto& info) {
                             return info.param == Order::afterNewLife ? std::string("OldAfterNew")
                                                                      : std::string("OldBeforeNew");
                         });

// The current life returning stays a fault; so does a second registration
// with no unregister between.
void returningScript() {}

TEST(ScriptRestartFaults, TheCurrentLifeReturningAndASecondRegistrationAreFaults) {
    sim::Runtime runtime;
    scriptRegister(module, returningScript);
    runtime.runFrame();
    ASSERT_EQ(runtime.faults().size(), 1u);
    EXPECT_NE(runtime.faults()[0].find("the script function returned"), std::string::npos);
    runtime.clearFaults();
    scriptRegister(module, returningScript);
    ASSERT_EQ(runtime.faults().size(), 1u);
    EXPECT_NE(runtime.faults()[0].find("while a script is registered"), std::string::npos);
}

}  // namespace

namespace {

// A new life keeps what the player chose and nothing else: a handle of the
// earlier life (the help strip's movie) is forgotten, the settings are to be
// read again from their defaults.
TEST(ScriptLife, ANewLifeKeepsThePlayersChoicesOnly) {
    resetToFreshLoad();
    pluginState.driftModeEnabled = 1;
    pluginState.carGodModeEnabled = 1;
    pluginState.menuIndex = 4;
    pluginState.showWelcome = 0;
    pluginState.settingsLoaded = true;
    pluginState.settings.keyOpenMenu = 116;
    pluginState.menuOpen = true;
    pluginState.helpMovie = 7;
    pluginState.helpBuilt = true;
    pluginState.gripReduced = true;
    pluginState.padInUse = true;
    pluginState.padChordReleased = true;
    pluginState.menuControlsReady = true;
    pluginState.lifeReplaced = true;

    beginScriptLife();

    EXPECT_EQ(pluginState.driftModeEnabled, 1);
    EXPECT_EQ(pluginState.carGodModeEnabled, 1);
    EXPECT_EQ(pluginState.menuIndex, 4);
    EXPECT_EQ(pluginState.showWelcome, 0);
    EXPECT_FALSE(pluginState.settingsLoaded);
    EXPECT_EQ(pluginState.settings.keyOpenMenu, 114);
    EXPECT_FALSE(pluginState.menuOpen);
    EXPECT_EQ(pluginState.helpMovie, 0);
    EXPECT_FALSE(pluginState.helpBuilt);
    EXPECT_FALSE(pluginState.gripReduced);
    EXPECT_FALSE(pluginState.padInUse);
    EXPECT_FALSE(pluginState.padChordReleased);
    EXPECT_FALSE(pluginState.menuControlsReady);
    EXPECT_FALSE(pluginState.lifeReplaced);
    resetToFreshLoad();
}

}  // namespace
