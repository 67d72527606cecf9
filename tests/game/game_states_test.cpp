// The game's screens and the player's state: each scenario-level change is a
// "game" event and is what the state natives answer; a switch and a respawn
// make the player a new ped, on foot, elsewhere; engine health, the repair
// natives and drowning decide whether a vehicle can be driven. The new checks
// (a state native given arguments, IS_PLAYER_PLAYING about another player, a
// vehicle native on a handle that is no vehicle) fire.
#include <functional>

#include "natives/natives.h"
#include "tests/support/game_fixture.h"

namespace {

struct StateCase {
    const char* name;
    std::function<void(sim::Game&)> set;    // puts the game in the state
    std::function<void(sim::Game&)> clear;  // takes it out again
    std::vector<std::string> setEvents;
    std::function<bool()> reads;  // the plugin's native for the state, true while in it
};

void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class GameStateCase : public testing_support::GameTest, public ::testing::WithParamInterface<StateCase> {
protected:
    bool readOnScript(const std::function<bool()>& read) {
        bool value = false;
        runOnScript([&] { value = read(); });
        return value;
    }
};

TEST_P(GameStateCase, IsAnEventAndWhatItsNativeAnswersUntilCleared) {
    const StateCase& c = GetParam();
    EXPECT_FALSE(readOnScript(c.reads));
    newEvents();
    c.set(game);
    c.set(game);  // no change, no event
    EXPECT_EQ(newEvents(), c.setEvents);
    EXPECT_TRUE(readOnScript(c.reads));
    EXPECT_TRUE(readOnScript(c.reads)) << "a state lasts until it is changed";
    c.clear(game);
    EXPECT_FALSE(readOnScript(c.reads));
    const auto cleared = newEvents();  // a switch's end and a respawn add the new ped
    ASSERT_FALSE(cleared.empty());
    EXPECT_EQ(cleared.front().rfind("game state=", 0), 0u) << cleared.front();
}

INSTANTIATE_TEST_SUITE_P(All, GameStateCase,
                         ::testing::Values(StateCase{"PauseMenu",
                                                     [](sim::Game& g) { g.setPauseMenu(true); },
                                                     [](sim::Game& g) { g.setPauseMenu(false); },
                                                     {"game state=pause-menu value=open"},
                                                     [] { return isPauseMenuActive(); }},
                                           StateCase{"LoadingScreen",
                                                     [](sim::Game& g) { g.setLoadingScreen(true); },
                                                     [](sim::Game& g) { g.setLoadingScreen(false); },
                                                     {"game state=loading-screen value=on"},
                                                     [] { return isLoadingScreenActive(); }},
                                           StateCase{"WarningMessage",
                                                     [](sim::Game& g) { g.setWarningMessage(true); },
                                                     [](sim::Game& g) { g.setWarningMessage(false); },
                                                     {"game state=warning-message value=on"},
                                                     [] { return isWarningMessageActive(); }},
                                           StateCase{"FadedOut",
                                                     [](sim::Game& g) { g.setFadedOut(true); },
                                                     [](sim::Game& g) { g.setFadedOut(false); },
                                                     {"game state=fade value=out"},
                                                     [] { return !isScreenFadedIn(); }},
                                           StateCase{"Cutscene",
                                                     [](sim::Game& g) { g.setCutscene(true); },
                                                     [](sim::Game& g) { g.setCutscene(false); },
                                                     {"game state=cutscene value=start"},
                                                     [] { return isCutsceneActive(); }},
                                           StateCase{"Switch",
                                                     [](sim::Game& g) { g.startSwitch(); },
                                                     [](sim::Game& g) { g.endSwitch(); },
                                                     {"game state=switch value=start"},
                                                     [] { return isPlayerSwitchInProgress(); }},
                                           StateCase{"Wasted",
                                                     [](sim::Game& g) { g.playerWasted(); },
                                                     [](sim::Game& g) { g.respawn(); },
                                                     {"game state=player value=wasted"},
                                                     [] { return !isPlayerPlaying(playerId()); }},
                                           StateCase{"Busted",
                                                     [](sim::Game& g) { g.playerBusted(); },
                                                     [](sim::Game& g) { g.respawn(); },
                                                     {"game state=player value=busted"},
                                                     [] { return !isPlayerPlaying(playerId()); }}),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             return std::string(info.param.name);
                         });

// A switch's end and a respawn: a new ped, on foot, at the place of its kind;
// the old ped no longer sits in the vehicle, and PLAYER_ID stays the same.
struct NewPedCase {
    const char* name;
    std::function<void(sim::Game&)> toState;
    std::function<void(sim::Game&)> back;
    float x, y;
};

void PrintTo(const NewPedCase& c, std::ostream* out) { *out << c.name; }

class NewPed : public testing_support::GameTest, public ::testing::WithParamInterface<NewPedCase> {};

TEST_P(NewPed, ThePlayerIsANewPedOnFootElsewhere) {
    const NewPedCase& c = GetParam();
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    const std::int32_t before = game.player().handle;
    c.toState(game);
    newEvents();
    c.back(game);
    const std::int32_t after = game.player().handle;
    EXPECT_NE(after, before);
    EXPECT_EQ(game.vehicle(after), nullptr) << "a ped handle names no vehicle";
    EXPECT_EQ(game.playerVehicle(), nullptr);
    EXPECT_EQ(game.vehicle(vehicle)->driver, 0);
    EXPECT_FLOAT_EQ(game.player().x, c.x);
    EXPECT_FLOAT_EQ(game.player().y, c.y);
    const auto events = newEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "game state=player-ped value=" + std::to_string(after));
    PedHandle ped = 0;
    PlayerId id = -1;
    runOnScript([&] {
        ped = playerPedId();
        id = playerId();
    });
    EXPECT_EQ(ped, after);
    EXPECT_EQ(id, 0);
}

INSTANTIATE_TEST_SUITE_P(
    All, NewPed,
    ::testing::Values(NewPedCase{"Switch", [](sim::Game& g) { g.startSwitch(); },
                                 [](sim::Game& g) { g.endSwitch(); }, -1150.0f, -1520.0f},
                      NewPedCase{"RespawnAfterWasted", [](sim::Game& g) { g.playerWasted(); },
                                 [](sim::Game& g) { g.respawn(); }, 340.0f, -580.0f},
                      NewPedCase{"RespawnAfterBusted", [](sim::Game& g) { g.playerBusted(); },
                                 [](sim::Game& g) { g.respawn(); }, 440.0f, -980.0f}),
    [](const ::testing::TestParamInfo<NewPedCase>& info) { return std::string(info.param.name); });

class GameStates : public testing_support::GameTest {};

TEST_F(GameStates, SwitchEndAndRespawnWithoutTheirStateChangeNothing) {
    const std::int32_t before = game.player().handle;
    game.endSwitch();
    game.respawn();
    EXPECT_EQ(game.player().handle, before);
    EXPECT_TRUE(newEvents().empty());
}

// Whether a vehicle can be driven, after the world and the repair natives.
struct DriveCase {
    const char* name;
    std::function<void(sim::Game&)> world;       // before the natives
    std::function<void(VehicleHandle)> natives;  // on the script
    float engineHealth;
    bool driveable;
};

void PrintTo(const DriveCase& c, std::ostream* out) { *out << c.name; }

class Driveable : public testing_support::GameTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(Driveable, FollowsEngineHealthAndSinking) {
    const DriveCase& c = GetParam();
    const VehicleHandle vehicle = game.enterNewVehicle("SULTAN");
    c.world(game);
    bool answer = false;
    runOnScript([&] {
        c.natives(vehicle);
        answer = isVehicleDriveable(vehicle, false);
    });
    EXPECT_FLOAT_EQ(game.vehicle(vehicle)->engineHealth, c.engineHealth);
    EXPECT_EQ(game.vehicle(vehicle)->driveable(), c.driveable);
    EXPECT_EQ(answer, c.driveable);
}

INSTANTIATE_TEST_SUITE_P(
    All, Driveable,
    ::testing::Values(
        DriveCase{"Intact", [](sim::Game&) {}, [](VehicleHandle) {}, 1000.0f, true},
        DriveCase{"WornEngineFixed", [](sim::Game& g) { g.setEngineHealth(300.0f); },
                  [](VehicleHandle v) { setVehicleFixed(v); }, 1000.0f, true},
        DriveCase{"BrokenEngineTheFixLeavesBroken", [](sim::Game& g) { g.setEngineHealth(0.0f); },
                  [](VehicleHandle v) { setVehicleFixed(v); }, 0.0f, false},
        DriveCase{"BrokenEngineSetAgain", [](sim::Game& g) { g.setEngineHealth(-4000.0f); },
                  [](VehicleHandle v) { setVehicleEngineHealth(v, 1000.0f); }, 1000.0f, true},
        DriveCase{"DeformationFixedKeepsTheEngine", [](sim::Game& g) { g.setEngineHealth(-10.0f); },
                  [](VehicleHandle v) { setVehicleDeformationFixed(v); }, -10.0f, false},
        DriveCase{"HealthClampedToTheGamesRange", [](sim::Game&) {},
                  [](VehicleHandle v) { setVehicleEngineHealth(v, -9000.0f); }, -4000.0f, false},
        DriveCase{"SunkStaysUndriveable", [](sim::Game& g) { g.drownVehicle(); },
                  [](VehicleHandle v) {
                      setVehicleFixed(v);
                      setVehicleEngineHealth(v, 1000.0f);
                      setVehiclePetrolTankHealth(v, 1000.0f);
                  },
                  1000.0f, false}),
    [](const ::testing::TestParamInfo<DriveCase>& info) { return std::string(info.param.name); });

TEST_F(GameStates, EngineHealthAndDriveableAreVehicleEvents) {
    const VehicleHandle vehicle = game.enterNewVehicle("SULTAN");
    const std::string id = "vehicle vehicle=" + std::to_string(vehicle) + " ";
    newEvents();
    game.setEngineHealth(0.0f);
    game.drownVehicle();  // already undriveable: no second event
    EXPECT_EQ(newEvents(), (std::vector<std::string>{id + "engine-health=0.00", id + "driveable=0"}));
    game.setEngineHealth(500.0f);
    EXPECT_EQ(newEvents(), (std::vector<std::string>{id + "engine-health=500.00"}));
}

// The new checks, each seen to fire.
struct StateFaultCase {
    const char* name;
    std::function<void()> onScript;
    const char* fault;
};

void PrintTo(const StateFaultCase& c, std::ostream* out) { *out << c.name; }

class StateFault : public testing_support::GameTest, public ::testing::WithParamInterface<StateFaultCase> {};

TEST_P(StateFault, IsReported) {
    game.enterNewVehicle("SULTAN");
    runOnScript(GetParam().onScript);
    const auto faults = takeFaults();
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StateFault,
    ::testing::Values(StateFaultCase{"StateNativeWithAnArgument",
                                     [] { invokeNative<bool>(nativeHashes::isPauseMenuActive, 1); },
                                     "isPauseMenuActive (0xB0034A223497FFCB) reads 0 slots, given 1"},
                      StateFaultCase{"PlayerPlayingAboutThePed", [] { isPlayerPlaying(playerPedId()); },
                                     "isPlayerPlaying asks about player 256, not the player's id 0"},
                      StateFaultCase{"PlayerPlayingWithoutItsPlayer",
                                     [] { invokeNative<bool>(nativeHashes::isPlayerPlaying); },
                                     "isPlayerPlaying (0x5E9564D8246B909A) reads slot 1, not pushed"},
                      StateFaultCase{"DeformationFixedOnThePed",
                                     [] { setVehicleDeformationFixed(playerPedId()); },
                                     "setVehicleDeformationFixed on handle 256, which is no vehicle"},
                      StateFaultCase{"EngineHealthOnNoHandle", [] { setVehicleEngineHealth(0, 1000.0f); },
                                     "setVehicleEngineHealth on handle 0, which is no vehicle"},
                      StateFaultCase{"PetrolTankOnThePed",
                                     [] { setVehiclePetrolTankHealth(playerPedId(), 1000.0f); },
                                     "setVehiclePetrolTankHealth on handle 256, which is no vehicle"},
                      StateFaultCase{"DriveableOnThePed", [] { isVehicleDriveable(playerPedId(), false); },
                                     "isVehicleDriveable on handle 256, which is no vehicle"}),
    [](const ::testing::TestParamInfo<StateFaultCase>& info) { return std::string(info.param.name); });

}  // namespace
