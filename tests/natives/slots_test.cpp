// Argument slots as the runtime receives them: every 32-bit kind in the low
// half with the high half zero (never sign-extended), booleans as 0 or 1,
// floats as their bit pattern, texts and variables as full addresses.
#include <functional>

#include "natives/natives.h"
#include "tests/support/plugin_fixture.h"

namespace {

struct SlotCase {
    const char* name;
    std::function<void()> call;
    std::uint64_t hash;
    std::vector<std::uint64_t> slots;
};

void PrintTo(const SlotCase& c, std::ostream* out) { *out << c.name; }

class Slots : public testing_support::RuntimeTest, public ::testing::WithParamInterface<SlotCase> {
protected:
    const sim::NativeCall& onlyCall() {
        EXPECT_EQ(runtime.calls().size(), 1u);
        return runtime.calls().at(0);
    }
};

class ExactSlots : public Slots {};

TEST_P(ExactSlots, ArePushedAsTheseSixtyFourBitValues) {
    const SlotCase& c = GetParam();
    runOnScript(c.call);
    const sim::NativeCall& call = onlyCall();
    EXPECT_EQ(call.hash, c.hash);
    EXPECT_EQ(std::vector<std::uint64_t>(call.slots, call.slots + call.slotCount), c.slots);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ExactSlots,
    ::testing::Values(
        SlotCase{"SeatMinusOneIsNotSignExtended",
                 [] { setPedIntoVehicle(0x100, 0x200, -1); },
                 0xF75B0D629E1C063D,
                 {0x100, 0x200, 0x00000000FFFFFFFF}},
        SlotCase{"SpawnOffsetFloats",
                 [] { offsetFromEntityInWorld(0x100, 0.0f, 5.0f, 0.0f); },
                 0x1899F328B0E12848,
                 {0x100, 0, 0x0000000040A00000, 0}},
        SlotCase{"TeleportToTheDocks",
                 [] { setEntityCoordsNoOffset(0x200, 832.0f, -3108.0f, 7.0f, false, false, true); },
                 0x239A3351AC1DA385,
                 {0x200, 0x0000000044500000, 0x00000000C5424000, 0x0000000040E00000, 0, 0, 1}},
        SlotCase{"PlayerPedIdPushesNothing", [] { playerPedId(); }, 0xD80958FC74E988A6, {}},
        SlotCase{"ModelHashWithItsTopBitSet",
                 [] { requestModel(0xAE2BFE94); },
                 0x963D27A58DF860AC,
                 {0x00000000AE2BFE94}},
        SlotCase{"NegativeHandle", [] { vehiclePedIsUsing(-2); }, 0x6094AD011A2EA87D, {0x00000000FFFFFFFE}},
        SlotCase{"CreateVehicleFloatsAndFlags",
                 [] { createVehicle(0x7836CE2F, 1.5f, -2.25f, 30.0f, 0.0f, true, true); },
                 0xAF35D0D2583051B0,
                 {0x7836CE2F, 0x3FC00000, 0xC0100000, 0x41F00000, 0, 1, 1, 0}},
        SlotCase{
            "InVehicleFlagFalse", [] { isPedInAnyVehicle(0x100, false); }, 0x997ABD671D25CA0B, {0x100, 0}},
        SlotCase{"ColourChannels",
                 [] { setVehicleCustomPrimaryColour(0x200, 100, 0, 255); },
                 0x7141766F91D15BEA,
                 {0x200, 100, 0, 255}},
        SlotCase{"EightProofs",
                 [] { setEntityProofs(0x200, true, true, true, true, true, true, true, true); },
                 0xFAEE099C6F890BB8,
                 {0x200, 1, 1, 1, 1, 1, 1, 1, 1}},
        SlotCase{"TextScale", [] { setTextScale(0.0f, 0.35f); }, 0x07C837F9A01C34C9, {0, 0x3EB33333}},
        SlotCase{"LineHeightQuery", [] { textScaleHeight(0.4f, 0); }, 0xDB88A37483346780, {0x3ECCCCCD, 0}},
        SlotCase{"RectangleWithNegativeCentre",
                 [] { drawRect(-0.5f, 0.25f, 1.0f, 0.0f, 181, 181, 181, 255); },
                 0x3A618A217E5154F0,
                 {0xBF000000, 0x3E800000, 0x3F800000, 0, 181, 181, 181, 255, 0}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

using SlotAddresses = Slots;

TEST_F(SlotAddresses, SoundIdMinusOneAndTextsByAddress) {
    static const char name[] = "NAV_UP_DOWN";
    static const char soundSet[] = "HUD_FRONTEND_DEFAULT_SOUNDSET";
    runOnScript([] { playSoundFrontend(-1, name, soundSet, false); });
    const sim::NativeCall& call = onlyCall();
    ASSERT_EQ(call.slotCount, 4u);
    EXPECT_EQ(call.slots[0], 0x00000000FFFFFFFFu);
    EXPECT_EQ(call.slots[1], reinterpret_cast<std::uintptr_t>(name));
    EXPECT_EQ(call.slots[2], reinterpret_cast<std::uintptr_t>(soundSet));
    EXPECT_EQ(call.slots[3], 0u);
}

TEST_F(SlotAddresses, ReleaseVehicleIsGivenTheVariableNotTheHandle) {
    VehicleHandle vehicle = 0x200;
    runOnScript([&vehicle] { releaseVehicle(&vehicle); });
    const sim::NativeCall& call = onlyCall();
    ASSERT_EQ(call.slotCount, 1u);
    EXPECT_EQ(call.slots[0], reinterpret_cast<std::uintptr_t>(&vehicle));
}

TEST_F(SlotAddresses, ScreenResolutionIsGivenBothVariables) {
    std::int32_t width = 0, height = 0;
    runOnScript([&] { screenResolution(&width, &height); });
    const sim::NativeCall& call = onlyCall();
    ASSERT_EQ(call.slotCount, 2u);
    EXPECT_EQ(call.slots[0], reinterpret_cast<std::uintptr_t>(&width));
    EXPECT_EQ(call.slots[1], reinterpret_cast<std::uintptr_t>(&height));
}

}  // namespace
