// Every game native the plugin calls, by its 64-bit hash. Only the wrappers in
// natives/natives.h use these.
#pragma once

#include "natives/types.h"

namespace nativeHashes {

// Player and vehicle queries
constexpr NativeHash playerPedId = 0xD80958FC74E988A6;
constexpr NativeHash vehiclePedIsUsing = 0x6094AD011A2EA87D;
constexpr NativeHash isPedInAnyVehicle = 0x997ABD671D25CA0B;

// Vehicle actions
constexpr NativeHash setVehicleFixed = 0x115722B1B9C14C1C;
constexpr NativeHash setVehicleDeformationFixed = 0x953DA1E1B12C0491;
constexpr NativeHash setVehicleEngineHealth = 0x45F6D8EEF34ABEF1;
constexpr NativeHash setVehiclePetrolTankHealth = 0x70DB57649FA8D0D8;
constexpr NativeHash isVehicleDriveable = 0x4C241E39B23DF959;
constexpr NativeHash hashKey = 0xD24D37CC275948CC;
constexpr NativeHash isModelInImage = 0x35B9E0803292B641;
constexpr NativeHash isModelAVehicle = 0x19AAC8F07BFEC53E;
constexpr NativeHash requestModel = 0x963D27A58DF860AC;
constexpr NativeHash hasModelLoaded = 0x98A4EB5D89A0C952;
constexpr NativeHash offsetFromEntityInWorld = 0x1899F328B0E12848;
constexpr NativeHash createVehicle = 0xAF35D0D2583051B0;
constexpr NativeHash setVehicleOnGroundProperly = 0x49733E92263139D1;
constexpr NativeHash entityHeading = 0xE83D4F9BA2A38914;
constexpr NativeHash setEntityHeading = 0x8E2530AA8ADA980E;
constexpr NativeHash setPedIntoVehicle = 0xF75B0D629E1C063D;
constexpr NativeHash setVehicleCustomPrimaryColour = 0x7141766F91D15BEA;
constexpr NativeHash setVehiclePlateText = 0x95A88F0B409CDA47;
constexpr NativeHash releaseModel = 0xE532F5D78798DAAB;
constexpr NativeHash releaseVehicle = 0x629BFA74418D6239;
constexpr NativeHash setEntityCoordsNoOffset = 0x239A3351AC1DA385;

// Vehicle state applied each frame
constexpr NativeHash setVehicleReduceGrip = 0x222FF6A823D122E2;
constexpr NativeHash setEntityInvincible = 0x3882114BDE571AD4;
constexpr NativeHash setEntityProofs = 0xFAEE099C6F890BB8;
constexpr NativeHash setVehicleTyresCanBurst = 0xEB9DC3C7D8596C46;
constexpr NativeHash setVehicleWheelsCanBreak = 0x29B18B4FD460CA8F;
constexpr NativeHash setVehicleCanBeVisiblyDamaged = 0x4C7028F78FFD3681;

// Menu drawing
constexpr NativeHash screenResolution = 0x888D57E407E63624;
constexpr NativeHash setTextFont = 0x66E0276CC5F6B9DA;
constexpr NativeHash setTextScale = 0x07C837F9A01C34C9;
constexpr NativeHash setTextColour = 0xBE6B23FFA53FB442;
constexpr NativeHash setTextCentre = 0xC02F4DBFB51D988B;
constexpr NativeHash setTextDropShadow = 0x465C84BC39F1C351;
constexpr NativeHash setTextEdge = 0x441603240D202FA6;
constexpr NativeHash beginDisplayText = 0x25FBB336DF1804CB;
constexpr NativeHash addTextComponentString = 0x6C188BE134E074AA;
constexpr NativeHash endDisplayText = 0xCD015E5BB0D96A57;
constexpr NativeHash beginLineCount = 0x521FB041D93DD0E4;
constexpr NativeHash endLineCount = 0x9040DFB09BE75706;
constexpr NativeHash textScaleHeight = 0xDB88A37483346780;
constexpr NativeHash drawRect = 0x3A618A217E5154F0;

// Notification and sound
constexpr NativeHash beginNotificationText = 0x202709F4C58A0424;
constexpr NativeHash drawNotification = 0x2ED7843F8F801023;
constexpr NativeHash playSoundFrontend = 0x67C540AA08E4A6F5;
// Whether the game's scripts paused the feed (around a cutscene, the switch)
constexpr NativeHash theFeedIsPaused = 0xA9CBFD40B3FA3010;

// Controls: the pad, and keeping the menu's inputs from acting in the game
constexpr NativeHash isDisabledControlPressed = 0xE2587F8CBBD87B1D;
constexpr NativeHash isDisabledControlJustPressed = 0x91AEF906BCA88877;
constexpr NativeHash isDisabledControlJustReleased = 0x305C8DCD79DA8B0F;
constexpr NativeHash disableControlAction = 0xFE99B66D079CF6BC;
constexpr NativeHash isUsingKeyboardAndMouse = 0xA571D46727E2B718;

// The game's own screens and the player's state: whether the game is ready
// for the menu
constexpr NativeHash isLoadingScreenActive = 0x10D0A8F259E93EC9;
constexpr NativeHash isPauseMenuActive = 0xB0034A223497FFCB;
constexpr NativeHash isWarningMessageActive = 0xE18B138FABC53103;
constexpr NativeHash isScreenFadedIn = 0x5A859503B0C08678;
constexpr NativeHash isCutsceneActive = 0x991251AFC3981F84;
constexpr NativeHash isPlayerSwitchInProgress = 0xD9D2CFFF49FAB35F;
constexpr NativeHash playerId = 0x4F8644AF03D0E0D6;
constexpr NativeHash isPlayerPlaying = 0x5E9564D8246B909A;
// The game's instructional-buttons strip: a scaleform movie, its methods and
// the glyph of a control for the device in use
constexpr NativeHash requestScaleformMovie = 0x11FE353CF9733E6F;
constexpr NativeHash hasScaleformMovieLoaded = 0x85F01B8D5B90570E;
constexpr NativeHash beginScaleformMovieMethod = 0xF6E48914C7A8694E;
constexpr NativeHash scaleformMovieMethodAddParamInt = 0xC3D0841A0CC546A6;
constexpr NativeHash scaleformMovieMethodAddParamPlayerNameString = 0xE83A3E3557A56640;
constexpr NativeHash beginTextCommandScaleformString = 0x80338406F3475E55;
constexpr NativeHash endTextCommandScaleformString = 0x362E2D3FE93A9959;
constexpr NativeHash endScaleformMovieMethod = 0xC6796A8FFA375E53;
constexpr NativeHash drawScaleformMovieFullscreen = 0x0DF606929C105BE1;
constexpr NativeHash setScaleformMovieAsNoLongerNeeded = 0x1D132D614DD86811;
constexpr NativeHash controlInstructionalButtonsString = 0x0499D7B09FC9B407;
constexpr NativeHash haveControlsChanged = 0x6CD79468A1E595C6;

}  // namespace nativeHashes
