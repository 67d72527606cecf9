// A loaded save in the simulated game: the loading screen for some frames,
// the session's entities and the script's movies and model requests gone, and
// a native given a handle of the ended session a fault.
#include <string>

#include "natives/hashes.h"
#include "tests/support/game_fixture.h"

namespace {

namespace nh = nativeHashes;
using testing_support::resultLow;
using testing_support::textSlot;

class SessionReload : public testing_support::GameTest {
protected:
    void loadSave() { game.loadSave(sim::Runtime::ReplacedLifeOrder::afterNewLife); }

    // The one fault since the last look, which must contain what.
    void expectFault(const std::string& what) {
        const std::vector<std::string> faults = takeFaults();
        ASSERT_EQ(faults.size(), 1u) << what;
        EXPECT_NE(faults[0].find(what), std::string::npos) << faults[0];
    }
};

TEST_F(SessionReload, TheLoadingScreenShowsForItsFramesAndThePlayerStandsOnFoot) {
    game.enterNewVehicle("SULTAN");
    loadSave();
    EXPECT_TRUE(game.states().loadingScreen);
    EXPECT_TRUE(game.vehicles().empty());
    EXPECT_EQ(game.player().vehicle, 0);
    runtime.runFrames(sim::Game::reloadLoadingFrames - 1);
    EXPECT_TRUE(game.states().loadingScreen);
    runtime.runFrame();
    EXPECT_FALSE(game.states().loadingScreen);
}

TEST_F(SessionReload, AVehicleOfTheEndedSessionIsAFaultThePlayersPedIsNot) {
    const std::int32_t vehicle = game.enterNewVehicle("SULTAN");
    loadSave();
    callGame(nh::isPedInAnyVehicle, {static_cast<std::uint32_t>(game.player().handle), 1});
    EXPECT_TRUE(takeFaults().empty());
    callGame(nh::setEntityInvincible, {static_cast<std::uint32_t>(vehicle), 1, 0});
    expectFault(std::to_string(vehicle) + ", a handle from before the reload");
}

TEST_F(SessionReload, AMovieOfTheEndedSessionIsAFault) {
    const std::uint64_t movie =
        resultLow(callGame(nh::requestScaleformMovie, {textSlot("instructional_buttons")}));
    loadSave();
    EXPECT_TRUE(game.heldMovies().empty());
    callGame(nh::hasScaleformMovieLoaded, {movie});
    expectFault("a handle from before the reload");
    callGame(nh::beginScaleformMovieMethod, {movie, textSlot("CLEAR_ALL")});
    expectFault("a handle from before the reload");
}

TEST_F(SessionReload, ReleasingAModelRequestOfTheEndedSessionIsAFaultUntilRequestedAgain) {
    const std::uint64_t futo = sim::Game::hashName("FUTO");
    callGame(nh::requestModel, {futo});
    loadSave();
    callGame(nh::releaseModel, {futo});
    expectFault("a request from before the reload");
    callGame(nh::requestModel, {futo});
    callGame(nh::releaseModel, {futo});
    EXPECT_TRUE(takeFaults().empty());
}

}  // namespace
