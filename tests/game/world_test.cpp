// The player's ped and the vehicles around it: the in-vehicle queries, offsets
// and headings, moving and settling, and seating.
#include <cmath>

#include "natives/natives.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr PedHandle player = 0x100;

class World : public testing_support::GameTest {
protected:
    struct Seen {
        bool inVehicle = false;     // isPedInAnyVehicle with the flag set
        bool seatedOnly = false;    // isPedInAnyVehicle with the flag clear
        VehicleHandle using_ = -1;  // vehiclePedIsUsing
    };
    Seen ask() {
        Seen seen;
        runOnScript([&seen] {
            const PedHandle ped = playerPedId();
            seen.inVehicle = isPedInAnyVehicle(ped, true);
            seen.seatedOnly = isPedInAnyVehicle(ped, false);
            seen.using_ = vehiclePedIsUsing(ped);
        });
        return seen;
    }
    VehicleHandle spawnLoaded(float x, float y, float z) {
        game.setModelLoadFrames(0);
        VehicleHandle vehicle = 0;
        runOnScript([&] {
            requestModel(0x7836CE2F);
            vehicle = createVehicle(0x7836CE2F, x, y, z, 0.0f, true, true);
        });
        return vehicle;
    }
};

TEST_F(World, OnFootTheQueriesAnswerNoVehicle) {
    const Seen seen = ask();
    EXPECT_FALSE(seen.inVehicle);
    EXPECT_FALSE(seen.seatedOnly);
    EXPECT_EQ(seen.using_, 0);
}

TEST_F(World, InAVehicleBothFlagsAnswerTrue) {
    const std::int32_t vehicle = game.enterNewVehicle("FUTO");
    const Seen seen = ask();
    EXPECT_TRUE(seen.inVehicle);
    EXPECT_TRUE(seen.seatedOnly);
    EXPECT_EQ(seen.using_, vehicle);
}

TEST_F(World, GettingInCountsOnlyWithTheFlagSetUntilSeated) {
    const std::int32_t vehicle = game.startEnteringNewVehicle("KURUMA", 3);
    Seen seen = ask();  // frame 1 of 3
    EXPECT_TRUE(seen.inVehicle);
    EXPECT_FALSE(seen.seatedOnly);
    EXPECT_EQ(seen.using_, vehicle);
    ask();
    seen = ask();  // frame 3: seated
    EXPECT_TRUE(seen.seatedOnly);
    EXPECT_EQ(game.playerVehicle()->driver, player);
}

TEST_F(World, LeavingTheVehicleEmptiesTheDriversSeat) {
    const std::int32_t vehicle = game.enterNewVehicle("FUTO");
    game.leaveVehicle();
    EXPECT_EQ(ask().using_, 0);
    EXPECT_EQ(game.vehicle(vehicle)->driver, 0);
    EXPECT_EQ(newEvents().back(), "vehicle vehicle=" + std::to_string(vehicle) + " driver=0");
}

struct OffsetCase {
    float heading;
    float right, ahead, up;
    float dx, dy, dz;  // expected change from the ped's position
};

class Offsets : public World, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(Offsets, AreInThePedsFrameWithHeadingCounterClockwiseFromNorth) {
    const OffsetCase& c = GetParam();
    sim::Ped& ped = game.player();
    ped.heading = c.heading;
    PaddedVec3 point{};
    runOnScript([&] { point = offsetFromEntityInWorld(player, c.right, c.ahead, c.up); });
    EXPECT_NEAR(point.x, ped.x + c.dx, 1e-3);
    EXPECT_NEAR(point.y, ped.y + c.dy, 1e-3);
    EXPECT_NEAR(point.z, ped.z + c.dz, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Headings, Offsets,
                         ::testing::Values(OffsetCase{0, 0, 5, 0, 0, 5, 0}, OffsetCase{90, 0, 5, 0, -5, 0, 0},
                                           OffsetCase{180, 0, 5, 0, 0, -5, 0},
                                           OffsetCase{270, 0, 5, 0, 5, 0, 0}, OffsetCase{0, 2, 0, 1, 2, 0, 1},
                                           OffsetCase{90, 2, 0, 0, 0, 2, 0},
                                           OffsetCase{45, 0, 5, 0, -3.5355339f, 3.5355339f, 0}));

TEST_F(World, EntityHeadingOfPedAndVehicle) {
    game.player().heading = 123.5f;
    const VehicleHandle vehicle = spawnLoaded(0, 0, 0);
    float pedHeading = 0, vehicleHeading = 0;
    runOnScript([&] {
        setEntityHeading(vehicle, -90.0f);
        pedHeading = entityHeading(player);
        vehicleHeading = entityHeading(vehicle);
    });
    EXPECT_EQ(pedHeading, 123.5f);
    EXPECT_EQ(vehicleHeading, 270.0f);
}

TEST_F(World, TeleportedVehicleTakesItsDriverAndThenSettles) {
    const std::int32_t vehicle = game.enterNewVehicle("FUTO");
    newEvents();
    runOnScript([vehicle] {
        setEntityCoordsNoOffset(vehicle, 832.0f, -3108.0f, 7.0f, false, false, true);
        setVehicleOnGroundProperly(vehicle);
        setVehicleOnGroundProperly(vehicle);
    });
    const sim::Vehicle& moved = *game.vehicle(vehicle);
    EXPECT_EQ(moved.x, 832.0f);
    EXPECT_EQ(moved.y, -3108.0f);
    EXPECT_EQ(moved.z, 6.0f);
    EXPECT_TRUE(moved.onGround);
    const sim::Ped& ped = game.player();
    EXPECT_EQ(ped.x, 832.0f);
    EXPECT_EQ(ped.y, -3108.0f);
    EXPECT_EQ(ped.z, 6.0f);
    const std::string id = std::to_string(vehicle);
    EXPECT_EQ(newEvents(), (std::vector<std::string>{"teleport entity=" + id + " x=832.00 y=-3108.00 z=7.00",
                                                     "settle vehicle=" + id + " z=6.00"}));
}

TEST_F(World, TeleportOnFootMovesThePedOnly) {
    const VehicleHandle parked = spawnLoaded(10, 20, 30.5f);
    newEvents();
    runOnScript([] { setEntityCoordsNoOffset(player, 832.0f, -3108.0f, 7.0f, false, false, true); });
    EXPECT_EQ(game.player().x, 832.0f);
    EXPECT_EQ(game.player().z, 7.0f);
    EXPECT_EQ(game.vehicle(parked)->x, 10.0f);
    EXPECT_EQ(newEvents(), std::vector<std::string>{"teleport entity=256 x=832.00 y=-3108.00 z=7.00"});
}

TEST_F(World, TeleportingThePedStopsItGettingIn) {
    game.startEnteringNewVehicle("FUTO");
    runOnScript([] { setEntityCoordsNoOffset(player, 832.0f, -3108.0f, 7.0f, false, false, true); });
    EXPECT_EQ(game.player().enteringVehicle, 0);
    EXPECT_EQ(ask().using_, 0);
}

TEST_F(World, SeatMinusOneMakesThePlayerTheDriverAndLeavesTheOldVehicle) {
    const std::int32_t old = game.enterNewVehicle("BLISTA");
    const VehicleHandle spawned = spawnLoaded(5, 5, 30.5f);
    newEvents();
    runOnScript([spawned] { setPedIntoVehicle(player, spawned, -1); });
    EXPECT_EQ(game.playerVehicle()->handle, spawned);
    EXPECT_EQ(game.vehicle(spawned)->driver, player);
    EXPECT_EQ(game.vehicle(old)->driver, 0);
    EXPECT_EQ(game.player().x, 5.0f);
    EXPECT_EQ(newEvents(),
              (std::vector<std::string>{"vehicle vehicle=" + std::to_string(old) + " driver=0",
                                        "vehicle vehicle=" + std::to_string(spawned) + " driver=256"}));
}

TEST_F(World, OtherSeatsMakeThePlayerAPassenger) {
    const VehicleHandle spawned = spawnLoaded(5, 5, 30.5f);
    runOnScript([spawned] { setPedIntoVehicle(player, spawned, 0); });
    EXPECT_EQ(game.playerVehicle()->handle, spawned);
    EXPECT_EQ(game.vehicle(spawned)->driver, 0);
    EXPECT_TRUE(ask().seatedOnly);
}

TEST_F(World, SpawnAsThePluginDoesIt) {
    game.player().heading = 90.0f;
    game.setModelLoadFrames(0);
    VehicleHandle variable = 0;
    runOnScript([&variable] {
        const PedHandle ped = playerPedId();
        const ModelHash model = hashKey("FUTO");
        requestModel(model);
        const PaddedVec3 at = offsetFromEntityInWorld(ped, 0.0f, 5.0f, 0.0f);
        variable = createVehicle(model, at.x, at.y, at.z, 0.0f, true, true);
        setVehicleOnGroundProperly(variable);
        setEntityHeading(variable, entityHeading(ped));
        setPedIntoVehicle(ped, variable, -1);
        setVehicleCustomPrimaryColour(variable, 100, 0, 255);
        setVehiclePlateText(variable, "Valtrane");
        releaseModel(model);
        releaseVehicle(&variable);
    });
    EXPECT_EQ(variable, 0);  // the game took the vehicle over and cleared the variable
    ASSERT_EQ(game.vehicles().size(), 1u);
    const sim::Vehicle& vehicle = game.vehicles()[0];
    EXPECT_EQ(vehicle.modelName, "FUTO");
    EXPECT_EQ(vehicle.x, 195.0f);
    EXPECT_NEAR(vehicle.y, -935.0f, 1e-3);
    EXPECT_EQ(vehicle.z, 30.5f);
    EXPECT_EQ(vehicle.heading, 90.0f);
    EXPECT_EQ(vehicle.driver, player);
    EXPECT_EQ(vehicle.plate, "Valtrane");
    EXPECT_EQ(vehicle.primary.red, 100);
    EXPECT_EQ(vehicle.primary.blue, 255);
    EXPECT_FALSE(vehicle.heldByScript);
    EXPECT_EQ(newEvents(), (std::vector<std::string>{
                               "model model=FUTO state=requested", "model model=FUTO state=loaded",
                               "spawn vehicle=512 model=FUTO x=195.00 y=-935.00 z=31.00 heading=0.00",
                               "settle vehicle=512 z=30.50", "vehicle vehicle=512 heading=90.00",
                               "vehicle vehicle=512 driver=256", "vehicle vehicle=512 colour=100,0,255",
                               "vehicle vehicle=512 plate=Valtrane", "model model=FUTO state=released",
                               "released vehicle=512"}));
}

TEST_F(World, NativesOnAFailedSpawnsHandleChangeNothing) {
    VehicleHandle none = 0;
    runOnScript([&none] {
        setVehicleOnGroundProperly(none);
        setEntityHeading(none, 90.0f);
        setPedIntoVehicle(player, none, -1);
        setVehicleCustomPrimaryColour(none, 1, 2, 3);
        setVehiclePlateText(none, "Valtrane");
        setEntityCoordsNoOffset(none, 1.0f, 2.0f, 3.0f, false, false, true);
        releaseVehicle(&none);
    });
    EXPECT_TRUE(game.vehicles().empty());
    EXPECT_EQ(game.player().vehicle, 0);
    EXPECT_TRUE(newEvents().empty());
}

}  // namespace
