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
        FaultCase{"SlotForANativeWithoutArguments", 0xD80958FC74E988A6, {0x100},
                  "playerPedId (0xD80958FC74E988A6) reads 0 slots, given 1"},
        FaultCase{"TooFewSlots", 0xF75B0D629E1C063D, {0x100, 0x200}, "setPedIntoVehicle (0xF75B0D629E1C063D) reads slot 3, not pushed since its nativeInit"},
        FaultCase{"TooManySlots", 0xFAEE099C6F890BB8, {0x200, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                  "setEntityProofs (0xFAEE099C6F890BB8) reads 9 slots, given 10"},
        FaultCase{"SignExtendedInteger", 0xF75B0D629E1C063D, {0x100, 0x200, 0xFFFFFFFFFFFFFFFF},
                  "setPedIntoVehicle slot 3: a 32-bit value with its high half set"},
        FaultCase{"SignExtendedFloat", 0x8E2530AA8ADA980E, {0x200, 0xFFFFFFFF00000000 | floatSlot(-90.0f)},
                  "setEntityHeading slot 2: a 32-bit value with its high half set"},
        FaultCase{"BooleanTwo", 0x997ABD671D25CA0B, {0x100, 2},
                  "isPedInAnyVehicle slot 2: a boolean other than 0 or 1"},
        FaultCase{"NullText", 0xD24D37CC275948CC, {0}, "hashKey slot 1: a null text address"},
        FaultCase{"NullVariable", 0x629BFA74418D6239, {0}, "releaseVehicle slot 1: a null variable address"},
        FaultCase{"MisalignedVariable", 0x888D57E407E63624, {variableSlot + 1, variableSlot},
                  "screenResolution slot 1: a misaligned variable address"}),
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
