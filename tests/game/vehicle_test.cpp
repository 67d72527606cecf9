// A vehicle's own settings: the per-frame drift and god-mode natives change
// the vehicle and are trace events only when a value changes; damage and
// repair; the plate.
#include "natives/natives.h"
#include "tests/support/game_fixture.h"

namespace {

class VehicleState : public testing_support::GameTest {
protected:
    VehicleState() {
        vehicle = game.enterNewVehicle("FUTO");
        id = "vehicle vehicle=" + std::to_string(vehicle) + " ";
        newEvents();
    }
    // The god-mode set as the per-frame pass sends it.
    void sendGodMode(bool on) {
        runOnScript([this, on] {
            setEntityInvincible(vehicle, on);
            setEntityProofs(vehicle, on, on, on, on, on, on, on, on);
            setVehicleTyresCanBurst(vehicle, !on);
            setVehicleWheelsCanBreak(vehicle, !on);
            setVehicleCanBeVisiblyDamaged(vehicle, !on);
        });
    }
    void sendGrip(bool reduce) {
        runOnScript([this, reduce] { setVehicleReduceGrip(vehicle, reduce); });
    }
    const sim::Vehicle& state() { return *game.vehicle(vehicle); }

    VehicleHandle vehicle = 0;
    std::string id;
};

TEST_F(VehicleState, GodModeSentEveryFrameIsOneEventPerChange) {
    for (int frame = 0; frame < 3; ++frame) sendGodMode(true);
    EXPECT_TRUE(state().invincible);
    EXPECT_FALSE(state().tyresCanBurst);
    EXPECT_EQ(newEvents(),
              (std::vector<std::string>{id + "invincible=1", id + "proofs=11111111", id + "tyres-can-burst=0",
                                        id + "wheels-can-break=0", id + "can-be-visibly-damaged=0"}));
    for (int frame = 0; frame < 3; ++frame) sendGodMode(false);
    EXPECT_FALSE(state().proofs[7]);
    EXPECT_EQ(newEvents(),
              (std::vector<std::string>{id + "invincible=0", id + "proofs=00000000", id + "tyres-can-burst=1",
                                        id + "wheels-can-break=1", id + "can-be-visibly-damaged=1"}));
}

TEST_F(VehicleState, TheNormalSetOnANewVehicleChangesNothing) {
    sendGodMode(false);
    EXPECT_TRUE(newEvents().empty());
}

TEST_F(VehicleState, ProofsAreReportedInSlotOrder) {
    runOnScript([this] { setEntityProofs(vehicle, true, false, false, false, false, false, false, true); });
    EXPECT_EQ(newEvents(), std::vector<std::string>{id + "proofs=10000001"});
}

TEST_F(VehicleState, GripReducedAndRestoredOnceEach) {
    sendGrip(false);
    sendGrip(true);
    sendGrip(true);
    EXPECT_TRUE(state().gripReduced);
    sendGrip(false);
    sendGrip(false);
    EXPECT_FALSE(state().gripReduced);
    EXPECT_EQ(newEvents(), (std::vector<std::string>{id + "grip=reduced", id + "grip=normal"}));
}

TEST_F(VehicleState, RepairClearsDamageOnce) {
    game.damageVehicle();
    EXPECT_TRUE(state().damaged);
    runOnScript([this] {
        setVehicleFixed(vehicle);
        setVehicleFixed(vehicle);
    });
    EXPECT_FALSE(state().damaged);
    EXPECT_EQ(newEvents(), (std::vector<std::string>{id + "damaged=1", id + "damaged=0"}));
}

TEST_F(VehicleState, AnInvincibleVehicleTakesNoDamage) {
    sendGodMode(true);
    game.damageVehicle();
    EXPECT_FALSE(state().damaged);
}

TEST_F(VehicleState, PlateKeepsEightCharactersAndColourIsReportedAsRgb) {
    runOnScript([this] {
        setVehiclePlateText(vehicle, "Valtrane Rocks");
        setVehicleCustomPrimaryColour(vehicle, 7, 254, 0);
        setVehicleCustomPrimaryColour(vehicle, 7, 254, 0);
    });
    EXPECT_EQ(state().plate, "Valtrane");
    EXPECT_EQ(newEvents(), (std::vector<std::string>{id + "plate=Valtrane", id + "colour=7,254,0"}));
}

TEST_F(VehicleState, ANewVehicleHasItsOwnPlate) {
    const std::int32_t other = game.enterNewVehicle("KURUMA");
    EXPECT_EQ(state().plate.size(), 8u);
    EXPECT_NE(game.vehicle(other)->plate, state().plate);
}

TEST_F(VehicleState, SettingsOnThePedChangeNoVehicle) {
    runOnScript([] {
        setEntityInvincible(0x100, true);
        setEntityProofs(0x100, true, true, true, true, true, true, true, true);
        setVehicleReduceGrip(0x100, true);
    });
    EXPECT_FALSE(state().invincible);
    EXPECT_FALSE(state().gripReduced);
    EXPECT_TRUE(newEvents().empty());
}

}  // namespace
