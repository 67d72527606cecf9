// The per-frame pass: drift grip and the damage settings, frame by frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "features/settings_report.h"
#include "sim/common/scratch_folder.h"
#include "tests/features/features_fixture.h"

namespace {

using testing_support::FeaturesTest;
using testing_support::Issued;
namespace nh = nativeHashes;

constexpr std::uint32_t shift = 16;

Issued grip(std::int32_t vehicle, bool reduce) {
    return {nh::setVehicleReduceGrip, {static_cast<std::uint32_t>(vehicle), reduce ? 1u : 0u}};
}

TEST_F(FeaturesTest, OnFootOnlyTheThreeQueriesWhateverTheModes) {
    pluginState.driftModeEnabled = 1;
    pluginState.carGodModeEnabled = 1;
    pressKey(shift);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(featureFrame(), queries(0)) << frame;
}

TEST_F(FeaturesTest, NeitherModeAppliesNothing) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    pressKey(shift);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(featureFrame(), queries(vehicle)) << frame;
    EXPECT_FALSE(game.playerVehicle()->gripReduced);
}

// God mode protects the vehicle without drift mode: the invulnerable set every
// frame, and no grip call whatever the drift key does.
TEST_F(FeaturesTest, GodModeWithoutDriftSendsTheInvulnerableSetAndNoGrip) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    pluginState.carGodModeEnabled = 1;
    pressKey(shift);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(featureFrame(), concat(queries(vehicle), damageSet(vehicle, true))) << frame;
    }
    EXPECT_TRUE(game.playerVehicle()->invincible);
    EXPECT_FALSE(game.playerVehicle()->gripReduced);
    EXPECT_FALSE(pluginState.gripReduced);
}

// The pad's drift button drifts as the drift key does, but only while the
// frame's device check found the pad in use: with the keyboard in use the pad
// is not asked.
TEST_F(FeaturesTest, ThePadsDriftButtonCountsOnlyWithThePadInUse) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    pluginState.driftModeEnabled = 1;
    game.padPress(sim::PadButton::x);
    const Issued padAsked{nh::isDisabledControlPressed, {2, 203}};

    pluginState.padInUse = false;
    EXPECT_EQ(featureFrame(),
              concat(concat(queries(vehicle), {grip(vehicle, false)}), damageSet(vehicle, false)));

    pluginState.padInUse = true;
    EXPECT_EQ(featureFrame(),
              concat(concat(queries(vehicle), {padAsked, grip(vehicle, true)}), damageSet(vehicle, false)));
    EXPECT_TRUE(game.playerVehicle()->gripReduced);

    pluginState.settings.padDrift = -1;  // off: never asked, never held
    EXPECT_EQ(featureFrame(),
              concat(concat(queries(vehicle), {grip(vehicle, false)}), damageSet(vehicle, false)));
}

TEST_F(FeaturesTest, DriftOnWithoutTheKeyRestoresAndSendsTheNormalSetEveryFrame) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    pluginState.driftModeEnabled = 1;
    const auto expected = concat(concat(queries(vehicle), {grip(vehicle, false)}), damageSet(vehicle, false));
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(featureFrame(), expected) << frame;
    EXPECT_TRUE(game.playerVehicle()->tyresCanBurst);
}

TEST_F(FeaturesTest, GodModeSendsTheInvulnerableSetAndTheGameHonoursIt) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    pluginState.driftModeEnabled = 1;
    pluginState.carGodModeEnabled = 1;
    EXPECT_EQ(featureFrame(),
              concat(concat(queries(vehicle), {grip(vehicle, false)}), damageSet(vehicle, true)));
    const sim::Vehicle& v = *game.playerVehicle();
    EXPECT_TRUE(v.invincible);
    for (bool proof : v.proofs) EXPECT_TRUE(proof);
    EXPECT_FALSE(v.tyresCanBurst);
    EXPECT_FALSE(v.wheelsCanBreak);
    EXPECT_FALSE(v.canBeVisiblyDamaged);
}

// One reduce call per hold; then no grip call while held; then a restore call
// in every frame without the key.
TEST_F(FeaturesTest, AHoldReducesOnceAndRestoresEveryFrameAfter) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    pluginState.driftModeEnabled = 1;
    const auto normal = damageSet(vehicle, false);

    pressKey(shift);
    EXPECT_EQ(featureFrame(), concat(concat(queries(vehicle), {grip(vehicle, true)}), normal));
    EXPECT_TRUE(game.playerVehicle()->gripReduced);
    for (int frame = 0; frame < 3; ++frame) {
        pressKey(shift);  // key repeat
        EXPECT_EQ(featureFrame(), concat(queries(vehicle), normal)) << frame;
    }
    releaseKey(shift);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(featureFrame(), concat(concat(queries(vehicle), {grip(vehicle, false)}), normal)) << frame;
    }
    EXPECT_FALSE(game.playerVehicle()->gripReduced);
}

// The latch outlives the vehicle: a hold carried into another vehicle reduces
// nothing until the key has been seen up once.
TEST_F(FeaturesTest, LatchCarriedIntoANewVehicle) {
    const std::int32_t first = game.enterNewVehicle("SULTAN");
    pluginState.driftModeEnabled = 1;
    pressKey(shift);
    featureFrame();
    EXPECT_TRUE(game.vehicle(first)->gripReduced);

    game.leaveVehicle();
    EXPECT_EQ(featureFrame(), queries(0));
    EXPECT_TRUE(pluginState.gripReduced);
    const std::int32_t second = game.enterNewVehicle("BLISTA");
    pressKey(shift);
    EXPECT_EQ(featureFrame(), concat(queries(second), damageSet(second, false)));
    EXPECT_FALSE(game.vehicle(second)->gripReduced);

    releaseKey(shift);
    EXPECT_EQ(featureFrame(),
              concat(concat(queries(second), {grip(second, false)}), damageSet(second, false)));
    pressKey(shift);
    EXPECT_EQ(featureFrame(),
              concat(concat(queries(second), {grip(second, true)}), damageSet(second, false)));
    EXPECT_TRUE(game.vehicle(first)->gripReduced);  // left as it was
}

TEST_F(FeaturesTest, DriftKeysThatCanNeverBeHeldRestoreEveryFrame) {
    for (std::int32_t keyDrift : {255, -1, 1000}) {
        resetToFreshLoad();
        pluginState.settingsLoaded = true;
        pluginState.settings.keyDrift = keyDrift;
        pluginState.driftModeEnabled = 1;
        game.enterNewVehicle("SULTAN");
        const std::int32_t vehicle = game.playerVehicle()->handle;
        runtime.sendKeyEvent(static_cast<std::uint32_t>(keyDrift), false);
        pressKey(255);
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(featureFrame(),
                      concat(concat(queries(vehicle), {grip(vehicle, false)}), damageSet(vehicle, false)))
                << keyDrift;
        }
    }
}

// A press whose last event is 5000 ms old no longer counts, though the key
// may still be down without repeats.
TEST_F(FeaturesTest, AStalePressCountsAsReleased) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    pluginState.driftModeEnabled = 1;
    pressKey(shift);
    featureFrame();
    runtime.advance(5000);
    EXPECT_EQ(featureFrame(),
              concat(concat(queries(vehicle), {grip(vehicle, false)}), damageSet(vehicle, false)));
}

TEST_F(FeaturesTest, TurningDriftOffLeavesTheGripReducedUntilDriftIsBack) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    pluginState.driftModeEnabled = 1;
    pressKey(shift);
    featureFrame();
    releaseKey(shift);
    pluginState.driftModeEnabled = 0;
    EXPECT_EQ(featureFrame(), queries(vehicle));
    EXPECT_TRUE(game.playerVehicle()->gripReduced);
    pluginState.driftModeEnabled = 1;
    featureFrame();
    EXPECT_FALSE(game.playerVehicle()->gripReduced);
}

// The settings are read in a life's first frame, on foot too, and never
// again; what the reading found is told once.
class SettingsLoad : public FeaturesTest {
protected:
    SettingsLoad() {
        pluginState.settingsLoaded = false;
        std::string error;
        EXPECT_TRUE(folder_.create("valtrane-features-", error) && folder_.enter(error)) << error;
    }
    void writeIni(const char* text) { std::ofstream("Valtrane.ini") << text; }
    // The frame's settings and problems steps, then the vehicle's.
    std::vector<Issued> featureFrame() {
        runtime.calls().clear();
        runOnScript([] {
            loadSettingsOnce();
            tellSettingsOnce();
            updateVehicleFeatures();
        });
        return issued();
    }

    sim::ScratchFolder folder_;
};

TEST_F(SettingsLoad, FirstPassLoadsOnFootAndLaterPassesNever) {
    writeIni("[Keyboard]\nkeyDrift=17\n");
    featureFrame();
    EXPECT_TRUE(pluginState.settingsLoaded);
    EXPECT_EQ(pluginState.settings.keyDrift, 17);
    writeIni("[Keyboard]\nkeyDrift=18\n");
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(featureFrame(), queries(0));
    EXPECT_EQ(pluginState.settings.keyDrift, 17);
}

TEST_F(SettingsLoad, AMissingFileIsReportedOnceAndNotLookedForAgain) {
    featureFrame();
    writeIni("[Keyboard]\nkeyDrift=18\n");
    for (int frame = 0; frame < 3; ++frame) featureFrame();
    EXPECT_EQ(game.notifications(), std::vector<std::string>{"Valtrane.ini is Missing"});
    EXPECT_EQ(pluginState.settings.keyDrift, 16);
}

}  // namespace
