// Every wrapper calls its native by the catalogue's hash with the number of
// argument slots today's game reads, and the simulated game, which holds the
// game's own signatures, reads the same number. The hashes are written here from the
// catalogue, not taken from the plugin's own table. The game also answers the
// screen's real size and shape, which only the tests ask (as a script would).
#include <functional>
#include <set>

#include "natives/natives.h"
#include "sim/game/game.h"
#include "tests/support/screen_natives.h"
#include "tests/support/plugin_fixture.h"

namespace {

struct CatalogueEntry {
    const char* name;
    std::uint64_t hash;
    std::uint32_t slots;
    std::function<void()> call;
};

// ctest shows each case by its wrapper's name.
void PrintTo(const CatalogueEntry& entry, std::ostream* out) { *out << entry.name; }

std::int32_t widthVariable = 0, heightVariable = 0;
VehicleHandle vehicleVariable = 0x200;

const std::vector<CatalogueEntry>& catalogue() {
    static const std::vector<CatalogueEntry> entries = {
        {"playerPedId", 0xD80958FC74E988A6, 0, [] { playerPedId(); }},
        {"vehiclePedIsUsing", 0x6094AD011A2EA87D, 1, [] { vehiclePedIsUsing(0x100); }},
        {"isPedInAnyVehicle", 0x997ABD671D25CA0B, 2, [] { isPedInAnyVehicle(0x100, true); }},
        {"setVehicleFixed", 0x115722B1B9C14C1C, 1, [] { setVehicleFixed(0x200); }},
        {"setVehicleDeformationFixed", 0x953DA1E1B12C0491, 1, [] { setVehicleDeformationFixed(0x200); }},
        {"setVehicleEngineHealth", 0x45F6D8EEF34ABEF1, 2, [] { setVehicleEngineHealth(0x200, 1000.0f); }},
        {"setVehiclePetrolTankHealth", 0x70DB57649FA8D0D8, 2,
         [] { setVehiclePetrolTankHealth(0x200, 1000.0f); }},
        {"isVehicleDriveable", 0x4C241E39B23DF959, 2, [] { isVehicleDriveable(0x200, false); }},
        {"hashKey", 0xD24D37CC275948CC, 1, [] { hashKey("FUTO"); }},
        {"isModelInImage", 0x35B9E0803292B641, 1, [] { isModelInImage(0x7836CE2F); }},
        {"isModelAVehicle", 0x19AAC8F07BFEC53E, 1, [] { isModelAVehicle(0x7836CE2F); }},
        {"requestModel", 0x963D27A58DF860AC, 1, [] { requestModel(0x7836CE2F); }},
        {"hasModelLoaded", 0x98A4EB5D89A0C952, 1, [] { hasModelLoaded(0x7836CE2F); }},
        {"offsetFromEntityInWorld", 0x1899F328B0E12848, 4,
         [] { offsetFromEntityInWorld(0x100, 0.0f, 5.0f, 0.0f); }},
        {"createVehicle", 0xAF35D0D2583051B0, 8,
         [] { createVehicle(0x7836CE2F, 1.0f, 2.0f, 3.0f, 0.0f, true, true); }},
        {"setVehicleOnGroundProperly", 0x49733E92263139D1, 2, [] { setVehicleOnGroundProperly(0x200); }},
        {"entityHeading", 0xE83D4F9BA2A38914, 1, [] { entityHeading(0x100); }},
        {"setEntityHeading", 0x8E2530AA8ADA980E, 2, [] { setEntityHeading(0x200, 90.0f); }},
        {"setPedIntoVehicle", 0xF75B0D629E1C063D, 3, [] { setPedIntoVehicle(0x100, 0x200, -1); }},
        {"setVehicleCustomPrimaryColour", 0x7141766F91D15BEA, 4,
         [] { setVehicleCustomPrimaryColour(0x200, 100, 0, 255); }},
        {"setVehiclePlateText", 0x95A88F0B409CDA47, 2, [] { setVehiclePlateText(0x200, "Valtrane"); }},
        {"releaseModel", 0xE532F5D78798DAAB, 1, [] { releaseModel(0x7836CE2F); }},
        {"releaseVehicle", 0x629BFA74418D6239, 1, [] { releaseVehicle(&vehicleVariable); }},
        {"setEntityCoordsNoOffset", 0x239A3351AC1DA385, 7,
         [] { setEntityCoordsNoOffset(0x100, 832.0f, -3108.0f, 7.0f, false, false, true); }},
        {"setVehicleReduceGrip", 0x222FF6A823D122E2, 2, [] { setVehicleReduceGrip(0x200, true); }},
        {"setEntityInvincible", 0x3882114BDE571AD4, 3, [] { setEntityInvincible(0x200, true); }},
        {"setEntityProofs", 0xFAEE099C6F890BB8, 9,
         [] { setEntityProofs(0x200, true, true, true, true, true, true, true, true); }},
        {"setVehicleTyresCanBurst", 0xEB9DC3C7D8596C46, 2, [] { setVehicleTyresCanBurst(0x200, false); }},
        {"setVehicleWheelsCanBreak", 0x29B18B4FD460CA8F, 2, [] { setVehicleWheelsCanBreak(0x200, false); }},
        {"setVehicleCanBeVisiblyDamaged", 0x4C7028F78FFD3681, 2,
         [] { setVehicleCanBeVisiblyDamaged(0x200, false); }},
        {"screenResolution", 0x888D57E407E63624, 2,
         [] { screenResolution(&widthVariable, &heightVariable); }},
        {"setTextFont", 0x66E0276CC5F6B9DA, 1, [] { setTextFont(4); }},
        {"setTextScale", 0x07C837F9A01C34C9, 2, [] { setTextScale(0.0f, 0.35f); }},
        {"setTextColour", 0xBE6B23FFA53FB442, 4, [] { setTextColour(0, 0, 0, 255); }},
        {"setTextCentre", 0xC02F4DBFB51D988B, 1, [] { setTextCentre(false); }},
        {"setTextDropShadow", 0x465C84BC39F1C351, 5, [] { setTextDropShadow(0, 0, 0, 0, 0); }},
        {"setTextEdge", 0x441603240D202FA6, 5, [] { setTextEdge(0, 0, 0, 0, 0); }},
        {"beginDisplayText", 0x25FBB336DF1804CB, 1, [] { beginDisplayText("STRING"); }},
        {"addTextComponentString", 0x6C188BE134E074AA, 1, [] { addTextComponentString("Fix Car"); }},
        {"endDisplayText", 0xCD015E5BB0D96A57, 3, [] { endDisplayText(0.1f, 0.2f); }},
        {"beginLineCount", 0x521FB041D93DD0E4, 1, [] { beginLineCount("STRING"); }},
        {"endLineCount", 0x9040DFB09BE75706, 2, [] { endLineCount(0.1f, 0.2f); }},
        {"textScaleHeight", 0xDB88A37483346780, 2, [] { textScaleHeight(0.35f, 0); }},
        {"drawRect", 0x3A618A217E5154F0, 9, [] { drawRect(0.1f, 0.2f, 0.3f, 0.4f, 255, 255, 255, 255); }},
        {"actualScreenResolution", 0x873C9F3104101DD3, 2,
         [] { screen_natives::actualScreenResolution(&widthVariable, &heightVariable); }},
        {"aspectRatio", 0xF1307EF624A80D87, 1, [] { screen_natives::aspectRatio(); }},
        {"theFeedIsPaused", 0xA9CBFD40B3FA3010, 0, [] { theFeedIsPaused(); }},
        {"beginNotificationText", 0x202709F4C58A0424, 1, [] { beginNotificationText("STRING"); }},
        {"drawNotification", 0x2ED7843F8F801023, 2, [] { drawNotification(false, false); }},
        {"playSoundFrontend", 0x67C540AA08E4A6F5, 4,
         [] { playSoundFrontend(-1, "NAV_UP_DOWN", "HUD_FRONTEND_DEFAULT_SOUNDSET", false); }},
        {"isDisabledControlPressed", 0xE2587F8CBBD87B1D, 2, [] { isDisabledControlPressed(2, 206); }},
        {"isDisabledControlJustPressed", 0x91AEF906BCA88877, 2, [] { isDisabledControlJustPressed(2, 206); }},
        {"isDisabledControlJustReleased", 0x305C8DCD79DA8B0F, 2,
         [] { isDisabledControlJustReleased(2, 190); }},
        {"disableControlAction", 0xFE99B66D079CF6BC, 3, [] { disableControlAction(0, 177, true); }},
        {"isUsingKeyboardAndMouse", 0xA571D46727E2B718, 1, [] { isUsingKeyboardAndMouse(2); }},
        {"isLoadingScreenActive", 0x10D0A8F259E93EC9, 0, [] { isLoadingScreenActive(); }},
        {"isPauseMenuActive", 0xB0034A223497FFCB, 0, [] { isPauseMenuActive(); }},
        {"isWarningMessageActive", 0xE18B138FABC53103, 0, [] { isWarningMessageActive(); }},
        {"isScreenFadedIn", 0x5A859503B0C08678, 0, [] { isScreenFadedIn(); }},
        {"isCutsceneActive", 0x991251AFC3981F84, 0, [] { isCutsceneActive(); }},
        {"isPlayerSwitchInProgress", 0xD9D2CFFF49FAB35F, 0, [] { isPlayerSwitchInProgress(); }},
        {"playerId", 0x4F8644AF03D0E0D6, 0, [] { playerId(); }},
        {"isPlayerPlaying", 0x5E9564D8246B909A, 1, [] { isPlayerPlaying(0); }},
        {"requestScaleformMovie", 0x11FE353CF9733E6F, 1,
         [] { requestScaleformMovie("instructional_buttons"); }},
        {"hasScaleformMovieLoaded", 0x85F01B8D5B90570E, 1, [] { hasScaleformMovieLoaded(1); }},
        {"beginScaleformMovieMethod", 0xF6E48914C7A8694E, 2,
         [] { beginScaleformMovieMethod(1, "CLEAR_ALL"); }},
        {"scaleformMovieMethodAddParamInt", 0xC3D0841A0CC546A6, 1,
         [] { scaleformMovieMethodAddParamInt(200); }},
        {"scaleformMovieMethodAddParamPlayerNameString", 0xE83A3E3557A56640, 1,
         [] { scaleformMovieMethodAddParamPlayerNameString("t_F3"); }},
        {"beginTextCommandScaleformString", 0x80338406F3475E55, 1,
         [] { beginTextCommandScaleformString("STRING"); }},
        {"endTextCommandScaleformString", 0x362E2D3FE93A9959, 0, [] { endTextCommandScaleformString(); }},
        {"endScaleformMovieMethod", 0xC6796A8FFA375E53, 0, [] { endScaleformMovieMethod(); }},
        {"drawScaleformMovieFullscreen", 0x0DF606929C105BE1, 6,
         [] { drawScaleformMovieFullscreen(1, 255, 255, 255, 255); }},
        {"setScaleformMovieAsNoLongerNeeded", 0x1D132D614DD86811, 1,
         [] { setScaleformMovieAsNoLongerNeeded(&widthVariable); }},
        {"controlInstructionalButtonsString", 0x0499D7B09FC9B407, 3,
         [] { controlInstructionalButtonsString(2, 202, true); }},
        {"haveControlsChanged", 0x6CD79468A1E595C6, 1, [] { haveControlsChanged(2); }},
    };
    return entries;
}

class NativeCatalogue : public testing_support::RuntimeTest,
                        public ::testing::WithParamInterface<CatalogueEntry> {};

// The plugin calls exactly the natives the game answers but the screen's two:
// no wrapper for a native the game lacks, and none of the game's natives
// without its wrapper or its call here.
TEST(NativeCatalogueTable, CoversEveryNativeTheGameAnswersOnce) {
    std::multiset<std::uint64_t> wrapped;
    for (const auto& entry : catalogue()) wrapped.insert(entry.hash);
    std::multiset<std::uint64_t> answered;
    for (const sim::NativeInfo& info : sim::Game::natives()) answered.insert(info.hash);
    EXPECT_EQ(wrapped, answered);
    EXPECT_EQ(std::set<std::uint64_t>(wrapped.begin(), wrapped.end()).size(), wrapped.size());
}

TEST_P(NativeCatalogue, WrapperMakesOneCallWithTheCataloguedHashAndSlotCount) {
    const CatalogueEntry& entry = GetParam();
    runOnScript(entry.call);
    ASSERT_EQ(runtime.calls().size(), 1u);
    EXPECT_EQ(runtime.calls()[0].hash, entry.hash);
    EXPECT_EQ(runtime.calls()[0].slotCount, entry.slots);
}

TEST_P(NativeCatalogue, GameKnowsTheNativeByTheSameNameAndSlotCount) {
    const CatalogueEntry& entry = GetParam();
    const sim::NativeInfo* info = sim::Game::nativeInfo(entry.hash);
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->name, entry.name);
    EXPECT_STREQ(sim::Game::nativeName(entry.hash), entry.name);
    EXPECT_EQ(std::char_traits<char>::length(info->arguments), entry.slots);
}

INSTANTIATE_TEST_SUITE_P(All, NativeCatalogue, ::testing::ValuesIn(catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueEntry>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
