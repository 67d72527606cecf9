// The game answers only calls it can take: an unknown hash, a wrong number of
// slots or a slot that cannot be of its kind is a runtime fault, and the result
// area then holds only filler. Answers fill every byte the plugin must not
// read with filler.
#include "tests/support/game_fixture.h"

namespace {

using testing_support::floatSlot;
using testing_support::textSlot;

struct FaultCase {
    const char* name;
    std::uint64_t hash;
    std::vector<std::uint64_t> slots;
    const char* fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

std::int32_t variable = 0;
const std::uint64_t variableSlot = reinterpret_cast<std::uintptr_t>(&variable);

class Dispatch : public testing_support::GameTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Dispatch, RefusedCallIsAFaultAndNotAnswered) {
    const FaultCase& c = GetParam();
    sim::NativeCall call;
    call.hash = c.hash;
    for (const std::uint64_t slot : c.slots) call.slots[call.slotCount++] = slot;
    game.answer(call);
    const auto faults = takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    for (const std::uint64_t word : call.result) EXPECT_EQ(word, 0xDEADBEEFDEADBEEFu);
    EXPECT_TRUE(game.events().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, Dispatch,
    ::testing::Values(
        FaultCase{"UnknownHash", 0x0123456789ABCDEF, {}, "the game has no native 0x0123456789ABCDEF"},
        FaultCase{"HashOfAnotherWidth", 0x00000000D80958FC, {}, "the game has no native"},
        FaultCase{"SlotForANativeWithoutArguments",
                  0xD80958FC74E988A6,
                  {0x100},
                  "playerPedId (0xD80958FC74E988A6) reads 0 slots, given 1"},
        FaultCase{"TooFewSlots",
                  0xF75B0D629E1C063D,
                  {0x100, 0x200},
                  "setPedIntoVehicle (0xF75B0D629E1C063D) reads slot 3, not pushed since its nativeInit"},
        FaultCase{"TooManySlots",
                  0xFAEE099C6F890BB8,
                  {0x200, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                  "setEntityProofs (0xFAEE099C6F890BB8) reads 9 slots, given 10"},
        FaultCase{"SignExtendedInteger",
                  0xF75B0D629E1C063D,
                  {0x100, 0x200, 0xFFFFFFFFFFFFFFFF},
                  "setPedIntoVehicle slot 3: a 32-bit value with its high half set"},
        FaultCase{"SignExtendedFloat",
                  0x8E2530AA8ADA980E,
                  {0x200, 0xFFFFFFFF00000000 | floatSlot(-90.0f)},
                  "setEntityHeading slot 2: a 32-bit value with its high half set"},
        FaultCase{"BooleanTwo",
                  0x997ABD671D25CA0B,
                  {0x100, 2},
                  "isPedInAnyVehicle slot 2: a boolean other than 0 or 1"},
        FaultCase{"NullText", 0xD24D37CC275948CC, {0}, "hashKey slot 1: a null text address"},
        FaultCase{"NullVariable", 0x629BFA74418D6239, {0}, "releaseVehicle slot 1: a null variable address"},
        FaultCase{"MisalignedVariable",
                  0x888D57E407E63624,
                  {variableSlot + 1, variableSlot},
                  "screenResolution slot 1: a misaligned variable address"},
        // Control groups are 0 to 2 and controls 0 to 360.
        FaultCase{"ControlGroupAboveTwo",
                  0xE2587F8CBBD87B1D,
                  {3, 177},
                  "isDisabledControlPressed slot 1: control group 3 outside 0..2"},
        FaultCase{"NegativeControlGroup",
                  0x91AEF906BCA88877,
                  {0xFFFFFFFF, 177},
                  "isDisabledControlJustPressed slot 1: control group -1 outside 0..2"},
        FaultCase{"ControlPastTheList",
                  0x305C8DCD79DA8B0F,
                  {2, 361},
                  "isDisabledControlJustReleased slot 2: control 361 outside 0..360"},
        FaultCase{"NegativeControl",
                  0xE2587F8CBBD87B1D,
                  {0, 0xFFFFFFFF},
                  "isDisabledControlPressed slot 2: control -1 outside 0..360"},
        FaultCase{"DisablingAControlPastTheList",
                  0xFE99B66D079CF6BC,
                  {0, 400, 1},
                  "disableControlAction slot 2: control 400 outside 0..360"},
        FaultCase{"DisablingInAGroupAboveTwo",
                  0xFE99B66D079CF6BC,
                  {3, 177, 1},
                  "disableControlAction slot 1: control group 3 outside 0..2"},
        FaultCase{"DeviceOfAGroupAboveTwo",
                  0xA571D46727E2B718,
                  {3},
                  "isUsingKeyboardAndMouse slot 1: control group 3 outside 0..2"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

using Answers = testing_support::GameTest;

TEST_F(Answers, FourByteAnswerLeavesFillerInTheRestOfTheArea) {
    const sim::NativeCall call = callGame(0xD80958FC74E988A6, {});
    EXPECT_EQ(call.result[0], 0xDEADBEEF00000100u);
    EXPECT_EQ(call.result[1], 0xDEADBEEFDEADBEEFu);
}

TEST_F(Answers, PositionHasFillerInItsPadding) {
    game.player().heading = 0.0f;
    const sim::NativeCall call =
        callGame(0x1899F328B0E12848, {0x100, floatSlot(0.0f), floatSlot(5.0f), floatSlot(0.0f)});
    EXPECT_EQ(call.result[0], 0xDEADBEEF00000000u | floatSlot(200.0f));
    EXPECT_EQ(call.result[1], 0xDEADBEEF00000000u | floatSlot(-930.0f));
    EXPECT_EQ(call.result[2], 0xDEADBEEF00000000u | floatSlot(31.0f));
    EXPECT_EQ(call.result[3], 0xDEADBEEFDEADBEEFu);
}

TEST_F(Answers, FalseIsZeroInTheFirstFourBytesOnly) {
    const sim::NativeCall call = callGame(0x997ABD671D25CA0B, {0x100, 1});
    EXPECT_EQ(call.result[0], 0xDEADBEEF00000000u);
}

TEST_F(Answers, ModelHashOfAText) {
    const sim::NativeCall call = callGame(0xD24D37CC275948CC, {textSlot("KURUMA")});
    EXPECT_EQ(call.result[0], 0xDEADBEEFAE2BFE94u);
}

}  // namespace
