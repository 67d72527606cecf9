// The natives the game answers, by hash, with the kinds of their slots, and the
// dispatch of one call: look the hash up, check the slot count and every slot
// against its kind, then answer. A call the game cannot take is a fault, never
// a silent answer.
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <string>

#include "sim/common/hex.h"
#include "sim/game/call_slots.h"
#include "sim/game/native_answers.h"

namespace sim {

namespace {

struct Entry {
    NativeInfo info;
    NativeAnswer answer;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        // Player and vehicle queries
        {{"playerPedId", 0xD80958FC74E988A6, "", 'h'}, answerPlayerPedId},
        {{"vehiclePedIsUsing", 0x6094AD011A2EA87D, "h", 'h'}, answerVehiclePedIsUsing},
        {{"isPedInAnyVehicle", 0x997ABD671D25CA0B, "hb", 'b'}, answerIsPedInAnyVehicle},
        // Vehicle actions
        {{"setVehicleFixed", 0x115722B1B9C14C1C, "h", '-'}, answerSetVehicleFixed},
        {{"setVehicleDeformationFixed", 0x953DA1E1B12C0491, "h", '-'}, answerSetVehicleDeformationFixed},
        {{"setVehicleEngineHealth", 0x45F6D8EEF34ABEF1, "hf", '-'}, answerSetVehicleEngineHealth},
        {{"setVehiclePetrolTankHealth", 0x70DB57649FA8D0D8, "hf", '-'}, answerSetVehiclePetrolTankHealth},
        {{"isVehicleDriveable", 0x4C241E39B23DF959, "hb", 'b'}, answerIsVehicleDriveable},
        {{"hashKey", 0xD24D37CC275948CC, "t", 'm'}, answerHashKey},
        {{"isModelInImage", 0x35B9E0803292B641, "m", 'b'}, answerIsModelInImage},
        {{"isModelAVehicle", 0x19AAC8F07BFEC53E, "m", 'b'}, answerIsModelAVehicle},
        {{"requestModel", 0x963D27A58DF860AC, "m", '-'}, answerRequestModel},
        {{"hasModelLoaded", 0x98A4EB5D89A0C952, "m", 'b'}, answerHasModelLoaded},
        {{"offsetFromEntityInWorld", 0x1899F328B0E12848, "hfff", 'v'}, answerOffsetFromEntityInWorld},
        {{"createVehicle", 0xAF35D0D2583051B0, "mffffbbb", 'h'}, answerCreateVehicle},
        {{"setVehicleOnGroundProperly", 0x49733E92263139D1, "hf", '-'}, answerSetVehicleOnGroundProperly},
        {{"entityHeading", 0xE83D4F9BA2A38914, "h", 'f'}, answerEntityHeading},
        {{"setEntityHeading", 0x8E2530AA8ADA980E, "hf", '-'}, answerSetEntityHeading},
        {{"setPedIntoVehicle", 0xF75B0D629E1C063D, "hhi", '-'}, answerSetPedIntoVehicle},
        {{"setVehicleCustomPrimaryColour", 0x7141766F91D15BEA, "hiii", '-'},
         answerSetVehicleCustomPrimaryColour},
        {{"setVehiclePlateText", 0x95A88F0B409CDA47, "ht", '-'}, answerSetVehiclePlateText},
        {{"releaseModel", 0xE532F5D78798DAAB, "m", '-'}, answerReleaseModel},
        {{"releaseVehicle", 0x629BFA74418D6239, "a", '-'}, answerReleaseVehicle},
        {{"setEntityCoordsNoOffset", 0x239A3351AC1DA385, "hfffbbb", '-'}, answerSetEntityCoordsNoOffset},
        // Vehicle state applied each frame
        {{"setVehicleReduceGrip", 0x222FF6A823D122E2, "hb", '-'}, answerSetVehicleReduceGrip},
        {{"setEntityInvincible", 0x3882114BDE571AD4, "hbb", '-'}, answerSetEntityInvincible},
        {{"setEntityProofs", 0xFAEE099C6F890BB8, "hbbbbbbbb", '-'}, answerSetEntityProofs},
        {{"setVehicleTyresCanBurst", 0xEB9DC3C7D8596C46, "hb", '-'}, answerSetVehicleTyresCanBurst},
        {{"setVehicleWheelsCanBreak", 0x29B18B4FD460CA8F, "hb", '-'}, answerSetVehicleWheelsCanBreak},
        {{"setVehicleCanBeVisiblyDamaged", 0x4C7028F78FFD3681, "hb", '-'},
         answerSetVehicleCanBeVisiblyDamaged},
        // Menu drawing
        {{"screenResolution", 0x888D57E407E63624, "aa", '-'}, answerScreenResolution},
        {{"actualScreenResolution", 0x873C9F3104101DD3, "aa", '-'}, answerActualScreenResolution},
        {{"aspectRatio", 0xF1307EF624A80D87, "b", 'f'}, answerAspectRatio},
        {{"setTextFont", 0x66E0276CC5F6B9DA, "i", '-'}, answerSetTextFont},
        {{"setTextScale", 0x07C837F9A01C34C9, "ff", '-'}, answerSetTextScale},
        {{"setTextColour", 0xBE6B23FFA53FB442, "iiii", '-'}, answerSetTextColour},
        {{"setTextCentre", 0xC02F4DBFB51D988B, "b", '-'}, answerSetTextCentre},
        {{"setTextDropShadow", 0x465C84BC39F1C351, "iiiii", '-'}, answerSetTextDropShadow},
        {{"setTextEdge", 0x441603240D202FA6, "iiiii", '-'}, answerSetTextEdge},
        {{"beginDisplayText", 0x25FBB336DF1804CB, "t", '-'}, answerBeginDisplayText},
        {{"addTextComponentString", 0x6C188BE134E074AA, "t", '-'}, answerAddTextComponentString},
        {{"endDisplayText", 0xCD015E5BB0D96A57, "ffi", '-'}, answerEndDisplayText},
        {{"beginLineCount", 0x521FB041D93DD0E4, "t", '-'}, answerBeginLineCount},
        {{"endLineCount", 0x9040DFB09BE75706, "ff", 'i'}, answerEndLineCount},
        {{"textScaleHeight", 0xDB88A37483346780, "fi", 'f'}, answerTextScaleHeight},
        {{"drawRect", 0x3A618A217E5154F0, "ffffiiiib", '-'}, answerDrawRect},
        // Notification and sound
        {{"beginNotificationText", 0x202709F4C58A0424, "t", '-'}, answerBeginNotificationText},
        {{"drawNotification", 0x2ED7843F8F801023, "bb", '-'}, answerDrawNotification},
        {{"playSoundFrontend", 0x67C540AA08E4A6F5, "ittb", '-'}, answerPlaySoundFrontend},
        {{"theFeedIsPaused", 0xA9CBFD40B3FA3010, "", 'b'}, answerTheFeedIsPaused},
        // Controls
        {{"isDisabledControlPressed", 0xE2587F8CBBD87B1D, "ii", 'b'}, answerIsDisabledControlPressed},
        {{"isDisabledControlJustPressed", 0x91AEF906BCA88877, "ii", 'b'}, answerIsDisabledControlJustPressed},
        {{"isDisabledControlJustReleased", 0x305C8DCD79DA8B0F, "ii", 'b'},
         answerIsDisabledControlJustReleased},
        {{"disableControlAction", 0xFE99B66D079CF6BC, "iib", '-'}, answerDisableControlAction},
        {{"isUsingKeyboardAndMouse", 0xA571D46727E2B718, "i", 'b'}, answerIsUsingKeyboardAndMouse},
        // The game's screens and the player's state
        {{"isLoadingScreenActive", 0x10D0A8F259E93EC9, "", 'b'}, answerIsLoadingScreenActive},
        {{"isPauseMenuActive", 0xB0034A223497FFCB, "", 'b'}, answerIsPauseMenuActive},
        {{"isWarningMessageActive", 0xE18B138FABC53103, "", 'b'}, answerIsWarningMessageActive},
        {{"isScreenFadedIn", 0x5A859503B0C08678, "", 'b'}, answerIsScreenFadedIn},
        {{"isCutsceneActive", 0x991251AFC3981F84, "", 'b'}, answerIsCutsceneActive},
        {{"isPlayerSwitchInProgress", 0xD9D2CFFF49FAB35F, "", 'b'}, answerIsPlayerSwitchInProgress},
        {{"playerId", 0x4F8644AF03D0E0D6, "", 'i'}, answerPlayerId},
        {{"isPlayerPlaying", 0x5E9564D8246B909A, "i", 'b'}, answerIsPlayerPlaying},
        // Scaleform movies and the instructional buttons
        {{"requestScaleformMovie", 0x11FE353CF9733E6F, "t", 'i'}, answerRequestScaleformMovie},
        {{"hasScaleformMovieLoaded", 0x85F01B8D5B90570E, "i", 'b'}, answerHasScaleformMovieLoaded},
        {{"beginScaleformMovieMethod", 0xF6E48914C7A8694E, "it", 'b'}, answerBeginScaleformMovieMethod},
        {{"scaleformMovieMethodAddParamInt", 0xC3D0841A0CC546A6, "i", '-'},
         answerScaleformMovieMethodAddParamInt},
        {{"scaleformMovieMethodAddParamPlayerNameString", 0xE83A3E3557A56640, "t", '-'},
         answerScaleformMovieMethodAddParamPlayerNameString},
        {{"beginTextCommandScaleformString", 0x80338406F3475E55, "t", '-'},
         answerBeginTextCommandScaleformString},
        {{"endTextCommandScaleformString", 0x362E2D3FE93A9959, "", '-'}, answerEndTextCommandScaleformString},
        {{"endScaleformMovieMethod", 0xC6796A8FFA375E53, "", '-'}, answerEndScaleformMovieMethod},
        {{"drawScaleformMovieFullscreen", 0x0DF606929C105BE1, "iiiiii", '-'},
         answerDrawScaleformMovieFullscreen},
        {{"setScaleformMovieAsNoLongerNeeded", 0x1D132D614DD86811, "a", '-'},
         answerSetScaleformMovieAsNoLongerNeeded},
        {{"controlInstructionalButtonsString", 0x0499D7B09FC9B407, "iib", 't'},
         answerControlInstructionalButtonsString},
        {{"haveControlsChanged", 0x6CD79468A1E595C6, "i", 'b'}, answerHaveControlsChanged},
    };
    return table;
}

// The table by hash, open-addressed: every native call looks its hash up. The
// hashes are evenly spread, so their low bits make a good start.
struct HashIndex {
    static constexpr std::size_t size = 128;  // a power of two, over twice the natives (60)
    const Entry* slots[size] = {};
};

const HashIndex& hashIndex() {
    static const HashIndex index = [] {
        HashIndex built;
        for (const Entry& entry : entries()) {
            std::size_t slot = entry.info.hash & (HashIndex::size - 1);
            while (built.slots[slot] != nullptr) slot = (slot + 1) & (HashIndex::size - 1);
            built.slots[slot] = &entry;
        }
        return built;
    }();
    return index;
}

const Entry* find(std::uint64_t hash) {
    const HashIndex& index = hashIndex();
    for (std::size_t slot = hash & (HashIndex::size - 1);; slot = (slot + 1) & (HashIndex::size - 1)) {
        const Entry* entry = index.slots[slot];
        if (entry == nullptr || entry->info.hash == hash) return entry;
    }
}

// Why a slot cannot be of its kind, or nullptr when it can. A 32-bit kind
// leaves the high half zero (a sign-extended -1 is a fault); booleans are 0 or
// 1; addresses are never null and variables are 4-byte aligned.
const char* slotProblem(char kind, std::uint64_t slot) {
    const bool highHalfSet = (slot >> 32) != 0;
    switch (kind) {
        case 'h':
        case 'm':
        case 'i':
        case 'f':
            return highHalfSet ? "a 32-bit value with its high half set" : nullptr;
        case 'b':
            return slot > 1 ? "a boolean other than 0 or 1" : nullptr;
        case 't':
            return slot == 0 ? "a null text address" : nullptr;
        case 'a':
            if (slot == 0) return "a null variable address";
            return slot % alignof(std::int32_t) != 0 ? "a misaligned variable address" : nullptr;
        default:
            return "a slot of an unknown kind";
    }
}

}  // namespace

const std::vector<NativeInfo>& Game::natives() {
    static const std::vector<NativeInfo> infos = [] {
        std::vector<NativeInfo> result;
        for (const auto& entry : entries()) result.push_back(entry.info);
        return result;
    }();
    return infos;
}

const NativeInfo* Game::nativeInfo(std::uint64_t hash) {
    const Entry* entry = find(hash);
    return entry == nullptr ? nullptr : &entry->info;
}

const char* Game::nativeName(std::uint64_t hash) {
    const NativeInfo* info = nativeInfo(hash);
    return info == nullptr ? "" : info->name;
}

void Game::answer(NativeCall& call) { dispatchNative(*state_, call); }

namespace {

// True when the call has exactly the native's slots, each one of its kind.
bool callFits(const char* kinds, const NativeCall& call) {
    std::uint32_t index = 0;
    for (; kinds[index] != '\0'; ++index) {
        if (index == call.slotCount || slotProblem(kinds[index], call.slots[index]) != nullptr) return false;
    }
    return index == call.slotCount;
}

// Why the game cannot take the call (put together only when it cannot).
#if defined(__GNUC__)
__attribute__((cold, noinline))
#endif
void faultUnfit(GameState& state, const NativeCall& call, const Entry* entry) {
    if (entry == nullptr) {
        state.fault("the game has no native " + hex64(call.hash));
        return;
    }
    const std::string name = entry->info.name;
    const auto wanted = static_cast<std::uint32_t>(std::char_traits<char>::length(entry->info.arguments));
    if (call.slotCount < wanted) {
        // The game reads every slot of its signature; one not pushed for this
        // call still holds what an earlier call left there.
        state.fault(name + " (" + hex64(call.hash) + ") reads slot " + std::to_string(call.slotCount + 1) +
                    ", not pushed since its nativeInit (it holds " + hex64(call.slots[call.slotCount]) +
                    " from an earlier call); the game reads " + std::to_string(wanted) + " slots, given " +
                    std::to_string(call.slotCount));
        return;
    }
    if (call.slotCount > wanted) {
        state.fault(name + " (" + hex64(call.hash) + ") reads " + std::to_string(wanted) + " slots, given " +
                    std::to_string(call.slotCount));
        return;
    }
    for (std::uint32_t index = 0; index < wanted; ++index) {
        const char* problem = slotProblem(entry->info.arguments[index], call.slots[index]);
        if (problem != nullptr) {
            state.fault(name + " slot " + std::to_string(index + 1) + ": " + problem + " (" +
                        hex64(call.slots[index]) + ")");
            return;
        }
    }
}

}  // namespace

void dispatchNative(GameState& state, NativeCall& call) {
    fillResult(call);
    const Entry* entry = find(call.hash);
    if (entry == nullptr || !callFits(entry->info.arguments, call)) {
        faultUnfit(state, call, entry);
        return;
    }
    if (!state.endedEntities.empty() && namesEndedEntity(state, call, entry->info)) return;
    entry->answer(state, call);
}

}  // namespace sim
