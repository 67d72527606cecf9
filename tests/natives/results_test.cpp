// Results as the plugin reads them from the start of the result area: 4-byte
// values whatever follows them, any nonzero boolean as true, and a position
// from bytes 0-3, 8-11 and 16-19 whatever the padding holds.
#include <functional>

#include "natives/natives.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_support::floatSlot;

class Results : public testing_support::RuntimeTest {
protected:
    // Every call is answered with these four result words.
    void answerWith(std::uint64_t w0, std::uint64_t w1 = 0, std::uint64_t w2 = 0, std::uint64_t w3 = 0) {
        runtime.setResponder([=](sim::NativeCall& call) {
            call.result[0] = w0;
            call.result[1] = w1;
            call.result[2] = w2;
            call.result[3] = w3;
        });
    }
};

struct BooleanCase {
    std::uint64_t word;  // the first result word; the plugin reads its low 4 bytes
    bool expected;
};

struct BooleanQuery {
    const char* name;
    std::function<bool()> ask;
};

void PrintTo(const BooleanCase& c, std::ostream* out) { *out << "0x" << std::hex << c.word; }
void PrintTo(const BooleanQuery& query, std::ostream* out) { *out << query.name; }

class BooleanResults : public Results,
                       public ::testing::WithParamInterface<std::tuple<BooleanQuery, BooleanCase>> {};

TEST_P(BooleanResults, AnyNonzeroLowWordIsTrue) {
    const auto& [query, c] = GetParam();
    answerWith(c.word, 0xFFFFFFFFFFFFFFFF);
    bool answer = !c.expected;
    runOnScript([&answer, ask = query.ask] { answer = ask(); });
    EXPECT_EQ(answer, c.expected) << query.name << " answered 0x" << std::hex << c.word;
}

INSTANTIATE_TEST_SUITE_P(
    EveryBooleanNative, BooleanResults,
    ::testing::Combine(
        ::testing::Values(
            BooleanQuery{"isPedInAnyVehicle", [] { return isPedInAnyVehicle(0x100, true); }},
            BooleanQuery{"isModelInImage", [] { return isModelInImage(0x7836CE2F); }},
            BooleanQuery{"isModelAVehicle", [] { return isModelAVehicle(0x7836CE2F); }},
            BooleanQuery{"hasModelLoaded", [] { return hasModelLoaded(0x7836CE2F); }},
            BooleanQuery{"isDisabledControlPressed", [] { return isDisabledControlPressed(2, 201); }},
            BooleanQuery{"isDisabledControlJustPressed", [] { return isDisabledControlJustPressed(2, 201); }},
            BooleanQuery{"isDisabledControlJustReleased",
                         [] { return isDisabledControlJustReleased(2, 201); }},
            BooleanQuery{"isUsingKeyboardAndMouse", [] { return isUsingKeyboardAndMouse(2); }}),
        ::testing::Values(BooleanCase{0x0000000000000001, true}, BooleanCase{0x0000000000000002, true},
                          BooleanCase{0x0000000080000000, true}, BooleanCase{0x00000000FFFFFFFF, true},
                          BooleanCase{0xDEADBEEF00000100, true}, BooleanCase{0x0000000000000000, false},
                          BooleanCase{0xDEADBEEF00000000, false})));

TEST_F(Results, IntegersHandlesAndModelsAreTheLowFourBytes) {
    answerWith(0xDEADBEEF00000102);
    PedHandle ped = 0;
    VehicleHandle vehicle = 0;
    ModelHash model = 0;
    std::int32_t lines = 0;
    runOnScript([&] {
        ped = playerPedId();
        vehicle = vehiclePedIsUsing(ped);
        model = hashKey("FUTO");
        lines = endLineCount(0.0f, 0.0f);
    });
    EXPECT_EQ(ped, 0x102);
    EXPECT_EQ(vehicle, 0x102);
    EXPECT_EQ(model, 0x102u);
    EXPECT_EQ(lines, 0x102);
}

TEST_F(Results, NegativeIntegerAndTopBitModel) {
    answerWith(0x00000000FFFFFFFF);
    std::int32_t lines = 0;
    ModelHash model = 0;
    runOnScript([&] {
        lines = endLineCount(0.0f, 0.0f);
        model = hashKey("KURUMA");
    });
    EXPECT_EQ(lines, -1);
    EXPECT_EQ(model, 0xFFFFFFFFu);
}

TEST_F(Results, FloatsAreTheLowFourBytesAsASingle) {
    answerWith(0xDEADBEEF00000000 | floatSlot(271.5f));
    float heading = 0, height = 0;
    runOnScript([&] {
        heading = entityHeading(0x100);
        height = textScaleHeight(0.35f, 0);
    });
    EXPECT_EQ(heading, 271.5f);
    EXPECT_EQ(height, 271.5f);
}

class PositionResults : public Results, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(PositionResults, PaddingBytesHaveNoEffect) {
    const std::uint64_t padding = std::uint64_t{GetParam()} << 32;
    answerWith(padding | floatSlot(832.0f), padding | floatSlot(-3108.0f), padding | floatSlot(7.0f),
               0xFFFFFFFFFFFFFFFF);
    PaddedVec3 position{};
    runOnScript([&position] { position = offsetFromEntityInWorld(0x100, 0.0f, 5.0f, 0.0f); });
    EXPECT_EQ(position.x, 832.0f);
    EXPECT_EQ(position.y, -3108.0f);
    EXPECT_EQ(position.z, 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Garbage, PositionResults,
                         ::testing::Values(0u, 0xDEADBEEFu, 0xFFFFFFFFu, 0x7FC00000u, 0x3F800000u));

TEST_F(Results, ScreenResolutionIsReadFromTheCallersVariablesAfterTheCall) {
    runtime.setResponder([](sim::NativeCall& call) {
        *reinterpret_cast<std::int32_t*>(call.slots[0]) = 1920;
        *reinterpret_cast<std::int32_t*>(call.slots[1]) = 1080;
        call.result[0] = 0xFFFFFFFFFFFFFFFF;
    });
    std::int32_t width = 0, height = 0;
    runOnScript([&] { screenResolution(&width, &height); });
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
}

}  // namespace
