// Models: the game's name hash, its image, streaming after a number of frames,
// and what createVehicle needs before it makes a vehicle.
#include <algorithm>

#include "natives/natives.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr ModelHash futo = 0x7836CE2F;
constexpr ModelHash kuruma = 0xAE2BFE94;

struct NameHash {
    const char* name;
    std::uint32_t hash;
};

void PrintTo(const NameHash& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class ModelNames : public testing_support::GameTest, public ::testing::WithParamInterface<NameHash> {};

TEST_P(ModelNames, HashKeyIsJenkinsOneAtATimeOverTheLowerCasedName) {
    const NameHash& c = GetParam();
    EXPECT_EQ(sim::Game::hashName(c.name), c.hash);
    ModelHash answered = 0;
    runOnScript([&answered, name = c.name] { answered = hashKey(name); });
    EXPECT_EQ(answered, c.hash);
}

INSTANTIATE_TEST_SUITE_P(Names, ModelNames,
                         ::testing::Values(NameHash{"FUTO", futo}, NameHash{"futo", futo},
                                           NameHash{"KURUMA", kuruma}, NameHash{"Kuruma", kuruma},
                                           NameHash{"", 0}));

struct ImageCase {
    const char* name;
    const char* missing;  // removed from the image for this case, or ""
    bool inImage;
    bool vehicle;
};

void PrintTo(const ImageCase& c, std::ostream* out) {
    *out << c.name << (*c.missing != '\0' ? std::string(" without ") + c.missing : std::string());
}

class ModelImage : public testing_support::GameTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ModelImage, AnswersWhatTheImageHolds) {
    const ImageCase& c = GetParam();
    if (*c.missing != '\0') game.setMissingModel(c.missing);
    bool inImage = !c.inImage, vehicle = !c.vehicle;
    runOnScript([&, name = c.name] {
        const ModelHash model = hashKey(name);
        inImage = isModelInImage(model);
        vehicle = isModelAVehicle(model);
    });
    EXPECT_EQ(inImage, c.inImage);
    EXPECT_EQ(vehicle, c.vehicle);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModelImage,
    ::testing::Values(ImageCase{"FUTO", "", true, true}, ImageCase{"KURUMA", "", true, true},
                      ImageCase{"ADDER", "", true, true}, ImageCase{"A_M_Y_SKATER_01", "", true, false},
                      ImageCase{"NOT_A_MODEL", "", false, false}, ImageCase{"FUTO", "FUTO", false, false},
                      ImageCase{"KURUMA", "FUTO", true, true}));

class ModelLoading : public testing_support::GameTest {
protected:
    // Requests the model and asks once per frame, as a spawn does; returns how
    // many waits it took until the model had loaded (limit when it never did).
    int waitsUntilLoaded(ModelHash model, int limit = 20) {
        bool loaded = false;
        runOnScript([&] {
            requestModel(model);
            loaded = hasModelLoaded(model);
        });
        int waits = 0;
        while (!loaded && waits < limit) {
            runOnScript([&] { loaded = hasModelLoaded(model); });
            ++waits;
        }
        return waits;
    }
};

TEST_F(ModelLoading, TakesThreeFramesUnlessSet) { EXPECT_EQ(waitsUntilLoaded(futo), 3); }

class ModelLoadFrames : public ModelLoading, public ::testing::WithParamInterface<int> {};

TEST_P(ModelLoadFrames, LoadsAfterTheSetNumberOfFrames) {
    game.setModelLoadFrames(static_cast<std::uint32_t>(GetParam()));
    EXPECT_FALSE(game.modelLoaded(futo));
    EXPECT_EQ(waitsUntilLoaded(futo), GetParam());
    EXPECT_TRUE(game.modelLoaded(futo));
}

INSTANTIATE_TEST_SUITE_P(Frames, ModelLoadFrames, ::testing::Values(0, 1, 2, 7));

TEST_F(ModelLoading, ReleasedModelStaysResidentAndLoadsAtOnceWhenRequestedAgain) {
    waitsUntilLoaded(futo);
    runOnScript([] { releaseModel(futo); });
    EXPECT_TRUE(game.modelLoaded(futo));
    EXPECT_EQ(waitsUntilLoaded(futo), 0);
    EXPECT_EQ(newEvents(), (std::vector<std::string>{
                               "model model=FUTO state=requested", "model model=FUTO state=loaded",
                               "model model=FUTO state=released", "model model=FUTO state=requested"}));
}

TEST_F(ModelLoading, MissingModelNeverLoads) {
    game.setMissingModel("KURUMA");
    EXPECT_EQ(waitsUntilLoaded(kuruma, 10), 10);
    EXPECT_TRUE(newEvents().empty());
}

TEST_F(ModelLoading, RequestWhileLoadingDoesNotRestartTheLoad) {
    game.setModelLoadFrames(2);
    runOnScript([] { requestModel(futo); });
    runOnScript([] { requestModel(futo); });
    runtime.runFrame();
    EXPECT_TRUE(game.modelLoaded(futo));
}

class CreateVehicle : public testing_support::GameTest {
protected:
    VehicleHandle create(ModelHash model) {
        VehicleHandle vehicle = -1;
        runOnScript([&] { vehicle = createVehicle(model, 10.0f, 20.0f, 31.0f, 0.0f, true, true); });
        return vehicle;
    }
    void load(ModelHash model) {
        game.setModelLoadFrames(0);
        runOnScript([model] { requestModel(model); });
    }
};

TEST_F(CreateVehicle, NeedsTheModelLoaded) {
    EXPECT_EQ(create(futo), 0);
    load(futo);
    EXPECT_NE(create(futo), 0);
    EXPECT_EQ(game.vehicles().size(), 1u);
}

TEST_F(CreateVehicle, NeedsAVehicleModel) {
    const ModelHash skater = sim::Game::hashName("A_M_Y_SKATER_01");
    load(skater);
    EXPECT_TRUE(game.modelLoaded(skater));
    EXPECT_EQ(create(skater), 0);
    EXPECT_TRUE(game.vehicles().empty());
}

TEST_F(CreateVehicle, AnswersZeroOnceTheVehicleLimitIsReached) {
    game.setVehicleLimit(2);
    load(kuruma);
    const VehicleHandle first = create(kuruma), second = create(kuruma);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(create(kuruma), 0);
    EXPECT_EQ(game.vehicles().size(), 2u);
}

TEST_F(CreateVehicle, LimitCountsVehiclesTheWorldPlaced) {
    game.setVehicleLimit(1);
    game.enterNewVehicle("BLISTA");
    load(kuruma);
    EXPECT_EQ(create(kuruma), 0);
}

}  // namespace

namespace {

using ModelStreaming = testing_support::GameTest;

// A model whose requests never complete stays unloaded however often it is
// asked for; one the game drops mid-load loads only when asked for again.
TEST_F(ModelStreaming, NeverLoadsOrLoadsOnlyWhenAskedAgainAfterADrop) {
    game.setModelLoadFrames(2);
    game.setModelNeverLoads("FUTO");
    for (int frame = 0; frame < 10; ++frame) runOnScript([] { requestModel(futo); });
    EXPECT_FALSE(game.modelLoaded(futo));

    runOnScript([] { requestModel(kuruma); });
    game.dropModel("KURUMA");
    for (int frame = 0; frame < 5; ++frame) runtime.runFrame();
    EXPECT_FALSE(game.modelLoaded(kuruma));
    runOnScript([] { requestModel(kuruma); });
    for (int frame = 0; frame < 2; ++frame) runtime.runFrame();
    EXPECT_TRUE(game.modelLoaded(kuruma));
    game.dropModel("KURUMA");
    EXPECT_FALSE(game.modelLoaded(kuruma));
    const std::vector<std::string> events = newEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "model model=KURUMA state=dropped"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "model model=FUTO state=loaded"), 0);
}

// The wait is counted from the first unanswered HAS_MODEL_LOADED while one is
// asked in every frame, and ends with a frame that asks none.
TEST_F(ModelStreaming, TheWaitForAModelLastsWhileEveryFrameAsks) {
    game.setModelNeverLoads("FUTO");
    EXPECT_EQ(game.modelWaitMs(), 0u);
    for (int frame = 0; frame < 10; ++frame) runOnScript([] { hasModelLoaded(futo); });
    EXPECT_EQ(game.modelWaitMs(), 9u * runtime.frameMs());
    runtime.runFrame();
    EXPECT_EQ(game.modelWaitMs(), 0u);
}

}  // namespace
