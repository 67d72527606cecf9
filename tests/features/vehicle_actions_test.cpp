// Repair, spawn and teleport, by the natives they issue and their effect in
// the simulated game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/features/features_fixture.h"

namespace {

using testing_support::FeaturesTest;
using testing_support::Issued;
using testing_support::slotFloat;
using testing_support::slotText;
namespace nh = nativeHashes;

class ActionsTest : public FeaturesTest {
protected:
    // Runs an action on the script, frames included, until it has returned.
    void runAction(void (*action)()) {
        runtime.calls().clear();
        waitsBefore_ = runtime.waitCount();
        bool done = false;
        runOnScript([&done, action] {
            action();
            done = true;
        });
        for (int frame = 0; frame < 1000 && !done; ++frame) runtime.runFrame();
        ASSERT_TRUE(done);
    }
    std::uint64_t waits() const { return runtime.waitCount() - waitsBefore_ - (1 /* runner's own */); }

    const sim::NativeCall* firstCall(std::uint64_t hash) {
        for (const sim::NativeCall& call : runtime.calls()) {
            if (call.hash == hash) return &call;
        }
        return nullptr;
    }

    std::uint64_t waitsBefore_ = 0;
};

constexpr VehicleSpawn futo{"FUTO", fixedColour(100, 0, 255), "Futo Spawned", "Futo could not be loaded"};
constexpr VehicleSpawn kuruma{"KURUMA", randomColour(), "Kuruma Spawned", "Kuruma could not be loaded"};
void spawnFutoAction() { spawnVehicle(futo); }
void spawnKurumaAction() { spawnVehicle(kuruma); }

// A post through the feed gate in a game that can show it: the game's
// readiness in its order, whether the feed is paused, then the post itself.
const std::vector<std::uint64_t> notification = {nh::isLoadingScreenActive,
                                                 nh::isPauseMenuActive,
                                                 nh::isWarningMessageActive,
                                                 nh::isScreenFadedIn,
                                                 nh::isCutsceneActive,
                                                 nh::isPlayerSwitchInProgress,
                                                 nh::playerId,
                                                 nh::isPlayerPlaying,
                                                 nh::theFeedIsPaused,
                                                 nh::beginNotificationText,
                                                 nh::addTextComponentString,
                                                 nh::drawNotification};

TEST_F(ActionsTest, RepairOnFootDoesNothingMore) {
    runAction(repairVehicle);
    EXPECT_EQ(issued(), queries(0));
    EXPECT_TRUE(game.notifications().empty());
}

// Fix Car mends what the game's fix leaves (dents, a broken engine, the
// tank) and claims the repair only for a vehicle the game can drive.
struct RepairCase {
    const char* name;
    void (*world)(sim::Game&);
    bool reported;
};

void PrintTo(const RepairCase& c, std::ostream* out) { *out << c.name; }

class Repair : public ActionsTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(Repair, MendsBodyEngineAndTankThenReportsOnlyADriveableVehicle) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    GetParam().world(game);
    runAction(repairVehicle);
    const std::uint64_t full = testing_support::floatSlot(1000.0f);
    const auto expected = concat(queries(vehicle), {{nh::setVehicleFixed, {handle(vehicle)}},
                                                    {nh::setVehicleDeformationFixed, {handle(vehicle)}},
                                                    {nh::setVehicleEngineHealth, {handle(vehicle), full}},
                                                    {nh::setVehiclePetrolTankHealth, {handle(vehicle), full}},
                                                    {nh::isVehicleDriveable, {handle(vehicle), 0}}});
    const auto all = issued();
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(std::vector<Issued>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(all.size(), expected.size() + (GetParam().reported ? notification.size() : 0));
    EXPECT_FALSE(game.playerVehicle()->damaged);
    EXPECT_EQ(game.playerVehicle()->engineHealth, 1000.0f);
    EXPECT_EQ(game.notifications(), GetParam().reported ? std::vector<std::string>{"Vehicle Repaired"}
                                                        : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    All, Repair,
    ::testing::Values(RepairCase{"Damaged", [](sim::Game& g) { g.damageVehicle(); }, true},
                      RepairCase{"BrokenEngine",
                                 [](sim::Game& g) {
                                     g.damageVehicle();
                                     g.setEngineHealth(-1500.0f);
                                 },
                                 true},
                      RepairCase{"Drowned", [](sim::Game& g) { g.drownVehicle(); }, false}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, SpawnOfALoadedModelWaitsOnceAndIssuesTheWholeSequence) {
    game.setModelLoadFrames(0);
    runAction(spawnFutoAction);
    std::vector<std::uint64_t> expected = {nh::playerPedId,
                                           nh::hashKey,
                                           nh::isModelInImage,
                                           nh::isModelAVehicle,
                                           nh::requestModel,
                                           nh::hasModelLoaded,
                                           nh::offsetFromEntityInWorld,
                                           nh::createVehicle,
                                           nh::setVehicleOnGroundProperly,
                                           nh::entityHeading,
                                           nh::setEntityHeading,
                                           nh::setPedIntoVehicle,
                                           nh::setVehicleCustomPrimaryColour,
                                           nh::setVehiclePlateText,
                                           nh::releaseModel,
                                           nh::releaseVehicle};
    expected.insert(expected.end(), notification.begin(), notification.end());
    EXPECT_EQ(issuedHashes(), expected);
    EXPECT_EQ(waits(), 1u);

    EXPECT_EQ(slotText(firstCall(nh::hashKey)->slots[0]), "FUTO");
    const sim::NativeCall& offset = *firstCall(nh::offsetFromEntityInWorld);
    EXPECT_EQ(std::vector<std::uint64_t>(offset.slots, offset.slots + 4),
              (std::vector<std::uint64_t>{handle(ped()), 0, 0x40A00000, 0}));
    const sim::NativeCall& create = *firstCall(nh::createVehicle);
    EXPECT_EQ(create.slots[0], 0x7836CE2Fu);
    EXPECT_EQ(create.slots[4], 0u);  // heading 0.0
    EXPECT_EQ(create.slots[5], 1u);
    EXPECT_EQ(create.slots[6], 1u);
    EXPECT_EQ(create.slots[7], 0u);  // no spawn below the minimum height
    const sim::NativeCall& seat = *firstCall(nh::setPedIntoVehicle);
    EXPECT_EQ(seat.slots[2], 0x00000000FFFFFFFFu);

    const sim::Vehicle& futo = *game.playerVehicle();
    EXPECT_EQ(futo.modelName, "FUTO");
    EXPECT_EQ(futo.plate, "Valtrane");
    EXPECT_EQ(futo.primary.red, 100);
    EXPECT_EQ(futo.primary.green, 0);
    EXPECT_EQ(futo.primary.blue, 255);
    EXPECT_EQ(futo.driver, ped());
    EXPECT_FALSE(futo.heldByScript);  // handed back to the game
    EXPECT_FLOAT_EQ(futo.heading, game.player().heading);
    EXPECT_EQ(game.notifications(), std::vector<std::string>{"Futo Spawned"});
}

TEST_F(ActionsTest, SpawnWaitsOneFramePerFrameTheModelTakesToLoad) {
    for (std::uint32_t loadFrames : {1u, 4u}) {
        game.setModelLoadFrames(loadFrames);
        runAction(loadFrames == 1 ? spawnFutoAction : spawnKurumaAction);
        const auto hashes = issuedHashes();
        EXPECT_EQ(std::count(hashes.begin(), hashes.end(), nh::hasModelLoaded), loadFrames + 1);
        EXPECT_EQ(waits(), loadFrames + 1u);
    }
}

// The wait asks for the model again in every frame (the game may have dropped
// the request) and gives up modelWaitLimitMs after the first request: a model
// that loads before then is spawned, one that does not is released and told,
// with nothing created. The frames are 16 ms.
struct ModelWaitCase {
    const char* name;
    std::uint32_t loadFrames;
    bool neverLoads;
    std::uint32_t dropAfterFrames;  // the game drops the model after this many frames (0: never)
    bool spawned;
};

void PrintTo(const ModelWaitCase& c, std::ostream* out) { *out << c.name; }

class ModelWait : public ActionsTest, public ::testing::WithParamInterface<ModelWaitCase> {};

TEST_P(ModelWait, SpawnsWithinTheLimitOrGivesUpAndTells) {
    const ModelWaitCase& c = GetParam();
    game.setModelLoadFrames(c.loadFrames);
    if (c.neverLoads) game.setModelNeverLoads("FUTO");
    runtime.calls().clear();
    waitsBefore_ = runtime.waitCount();
    bool done = false;
    runOnScript([&done] {
        spawnFutoAction();
        done = true;
    });
    const std::uint32_t start = runtime.tick();
    for (std::uint32_t frame = 1; frame < 1000 && !done; ++frame) {
        if (frame == c.dropAfterFrames) game.dropModel("FUTO");
        runtime.runFrame();
    }
    ASSERT_TRUE(done);
    const auto hashes = issuedHashes();
    EXPECT_EQ(std::count(hashes.begin(), hashes.end(), nh::requestModel),
              std::count(hashes.begin(), hashes.end(), nh::hasModelLoaded));
    EXPECT_FALSE(game.modelLoaded(sim::Game::hashName("FUTO")) && !c.spawned);
    if (c.spawned) {
        EXPECT_EQ(game.notifications(), std::vector<std::string>{"Futo Spawned"});
        ASSERT_NE(game.playerVehicle(), nullptr);
        EXPECT_EQ(game.playerVehicle()->modelName, "FUTO");
        return;
    }
    EXPECT_EQ(game.notifications(), std::vector<std::string>{"Futo could not be loaded"});
    EXPECT_TRUE(game.vehicles().empty());
    EXPECT_EQ(std::count(hashes.begin(), hashes.end(), nh::createVehicle), 0);
    EXPECT_EQ(hashes.back(), nh::drawNotification);
    // Given up in the first frame at or past the limit.
    const std::uint32_t waited = runtime.tick() - start;
    EXPECT_GE(waited, modelWaitLimitMs);
    EXPECT_LT(waited, modelWaitLimitMs + 16);
    const sim::NativeCall& release = *firstCall(nh::releaseModel);
    EXPECT_EQ(release.slots[0], sim::Game::hashName("FUTO"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelWait,
    ::testing::Values(ModelWaitCase{"LoadsInTwoSeconds", 125, false, 0, true},
                      ModelWaitCase{"LoadsJustInTime", 186, false, 0, true},
                      ModelWaitCase{"LoadsTooLate", 190, false, 0, false},
                      ModelWaitCase{"NeverLoads", 3, true, 0, false},
                      ModelWaitCase{"DroppedMidLoadAndAskedForAgain", 20, false, 10, true}),
    [](const ::testing::TestParamInfo<ModelWaitCase>& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, SpawnOfAModelOutsideTheImageOrNotAVehicleEndsAfterTheCheck) {
    game.setMissingModel("FUTO");
    runAction(spawnFutoAction);
    EXPECT_EQ(issuedHashes(), (std::vector<std::uint64_t>{nh::playerPedId, nh::hashKey, nh::isModelInImage}));

    runAction([] { spawnVehicle({"A_M_Y_SKATER_01", fixedColour(1, 2, 3), "Skater Spawned", "No skater"}); });
    EXPECT_EQ(issuedHashes(), (std::vector<std::uint64_t>{nh::playerPedId, nh::hashKey, nh::isModelInImage,
                                                          nh::isModelAVehicle}));
    EXPECT_TRUE(game.notifications().empty());
    EXPECT_TRUE(game.vehicles().empty());
}

TEST_F(ActionsTest, KurumaTakesBlueGreenRedFromThreeDrawsInThatOrder) {
    game.setModelLoadFrames(0);
    std::srand(20261212);
    runAction(spawnKurumaAction);
    std::srand(20261212);
    const int blue = std::rand() % 255;
    const int green = std::rand() % 255;
    const int red = std::rand() % 255;
    const sim::NativeCall& colour = *firstCall(nh::setVehicleCustomPrimaryColour);
    EXPECT_EQ(colour.slots[1], static_cast<std::uint64_t>(red));
    EXPECT_EQ(colour.slots[2], static_cast<std::uint64_t>(green));
    EXPECT_EQ(colour.slots[3], static_cast<std::uint64_t>(blue));
    EXPECT_EQ(game.playerVehicle()->modelName, "KURUMA");
    EXPECT_EQ(game.notifications(), std::vector<std::string>{"Kuruma Spawned"});
}

// A vehicle the game could not create is not reported as spawned, and no call
// is made on handle 0.
TEST_F(ActionsTest, AFailedCreateGivesTheModelBackAndReportsNothing) {
    game.setModelLoadFrames(0);
    game.setVehicleLimit(0);
    runAction(spawnFutoAction);
    EXPECT_EQ(issuedHashes(),
              (std::vector<std::uint64_t>{nh::playerPedId, nh::hashKey, nh::isModelInImage,
                                          nh::isModelAVehicle, nh::requestModel, nh::hasModelLoaded,
                                          nh::offsetFromEntityInWorld, nh::createVehicle, nh::releaseModel}));
    EXPECT_EQ(waits(), 0u);
    EXPECT_TRUE(game.notifications().empty());
    EXPECT_TRUE(game.vehicles().empty());
}

TEST_F(ActionsTest, SpawnWhileInAVehicleLeavesTheOldOneAlone) {
    game.setModelLoadFrames(0);
    const std::int32_t old = game.enterNewVehicle("SULTAN");
    runAction(spawnFutoAction);
    for (const sim::NativeCall& call : runtime.calls()) {
        if (call.hash == nh::vehiclePedIsUsing) continue;
        for (std::uint32_t i = 0; i < call.slotCount; ++i) {
            EXPECT_NE(call.slots[i], handle(old)) << sim::Game::nativeName(call.hash);
        }
    }
    EXPECT_NE(game.playerVehicle()->handle, old);
    EXPECT_EQ(game.playerVehicle()->modelName, "FUTO");
    EXPECT_EQ(game.vehicles().size(), 2u);
}

TEST_F(ActionsTest, TeleportMovesTheVehicleOrThePedAndSettlesTheVehicleInUse) {
    struct Case {
        bool inVehicle;
    };
    for (Case c : {Case{false}, Case{true}}) {
        const std::int32_t vehicle = c.inVehicle ? game.enterNewVehicle("SULTAN") : 0;
        if (!c.inVehicle) game.leaveVehicle();
        runAction(teleportToDocks);
        const std::int32_t target = c.inVehicle ? vehicle : ped();
        const std::vector<Issued> expected = {
            {nh::playerPedId, {}},
            {nh::vehiclePedIsUsing, {handle(ped())}},
            {nh::isPedInAnyVehicle, {handle(ped()), 0}},
            {nh::setEntityCoordsNoOffset, {handle(target), 0x44500000, 0xC5424000, 0x40E00000, 0, 0, 1}},
            {nh::setVehicleOnGroundProperly, {handle(vehicle), 0x40A00000}},  // 5.0
        };
        const auto all = issued();
        ASSERT_GE(all.size(), expected.size());
        EXPECT_EQ(std::vector<Issued>(all.begin(), all.begin() + 5), expected) << c.inVehicle;
        EXPECT_NEAR(game.player().x, 832.0f, 0.01f);
        EXPECT_NEAR(game.player().y, -3108.0f, 0.01f);
        EXPECT_EQ(game.notifications().back(), "Teleported to ~o~Docks");
    }
}

}  // namespace
