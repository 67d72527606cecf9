// One typed wrapper per game native. Booleans go out as 0 or 1; handles, model
// hashes, integers and floats as 32-bit values; texts and variables by address.
//
// Every wrapper pushes every argument that today's game reads. The runtime's
// call context is one buffer that nativeInit does not clear, so an argument
// left out is read as whatever an earlier call left in its slot. Where today's
// game reads an argument the plugin has no use for, the wrapper names it and
// passes, as a default argument, the value the game's own scripts pass:
// createVehicle's allowBelowMinZ (false), setVehicleOnGroundProperly's 5.0,
// endDisplayText's 0, drawRect's false, and setEntityInvincible's false (read
// by the newer edition, ignored by older builds).
#pragma once

#include "natives/hashes.h"
#include "natives/invoke.h"

// Player and vehicle queries
inline PedHandle playerPedId() { return invokeNative<PedHandle>(nativeHashes::playerPedId); }
inline VehicleHandle vehiclePedIsUsing(PedHandle ped) {
    return invokeNative<VehicleHandle>(nativeHashes::vehiclePedIsUsing, ped);
}
inline bool isPedInAnyVehicle(PedHandle ped, bool atGetIn) {
    return invokeNative<bool>(nativeHashes::isPedInAnyVehicle, ped, atGetIn);
}

// Vehicle actions
inline void setVehicleFixed(VehicleHandle vehicle) { invokeNative(nativeHashes::setVehicleFixed, vehicle); }
inline void setVehicleDeformationFixed(VehicleHandle vehicle) {
    invokeNative(nativeHashes::setVehicleDeformationFixed, vehicle);
}
inline void setVehicleEngineHealth(VehicleHandle vehicle, float health) {
    invokeNative(nativeHashes::setVehicleEngineHealth, vehicle, health);
}
inline void setVehiclePetrolTankHealth(VehicleHandle vehicle, float health) {
    invokeNative(nativeHashes::setVehiclePetrolTankHealth, vehicle, health);
}
inline bool isVehicleDriveable(VehicleHandle vehicle, bool isOnFireCheck) {
    return invokeNative<bool>(nativeHashes::isVehicleDriveable, vehicle, isOnFireCheck);
}
inline ModelHash hashKey(const char* name) { return invokeNative<ModelHash>(nativeHashes::hashKey, name); }
inline bool isModelInImage(ModelHash model) {
    return invokeNative<bool>(nativeHashes::isModelInImage, model);
}
inline bool isModelAVehicle(ModelHash model) {
    return invokeNative<bool>(nativeHashes::isModelAVehicle, model);
}
inline void requestModel(ModelHash model) { invokeNative(nativeHashes::requestModel, model); }
inline bool hasModelLoaded(ModelHash model) {
    return invokeNative<bool>(nativeHashes::hasModelLoaded, model);
}
inline PaddedVec3 offsetFromEntityInWorld(EntityHandle entity, float x, float y, float z) {
    return invokeNative<PaddedVec3>(nativeHashes::offsetFromEntityInWorld, entity, x, y, z);
}
inline VehicleHandle createVehicle(ModelHash model, float x, float y, float z, float heading, bool isNetwork,
                                   bool scriptHostVehicle, bool allowBelowMinZ = false) {
    return invokeNative<VehicleHandle>(nativeHashes::createVehicle, model, x, y, z, heading, isNetwork,
                                       scriptHostVehicle, allowBelowMinZ);
}
inline void setVehicleOnGroundProperly(VehicleHandle vehicle, float settleValue = 5.0f) {
    invokeNative(nativeHashes::setVehicleOnGroundProperly, vehicle, settleValue);
}
inline float entityHeading(EntityHandle entity) {
    return invokeNative<float>(nativeHashes::entityHeading, entity);
}
inline void setEntityHeading(EntityHandle entity, float heading) {
    invokeNative(nativeHashes::setEntityHeading, entity, heading);
}
inline void setPedIntoVehicle(PedHandle ped, VehicleHandle vehicle, std::int32_t seat) {
    invokeNative(nativeHashes::setPedIntoVehicle, ped, vehicle, seat);
}
inline void setVehicleCustomPrimaryColour(VehicleHandle vehicle, std::int32_t red, std::int32_t green,
                                          std::int32_t blue) {
    invokeNative(nativeHashes::setVehicleCustomPrimaryColour, vehicle, red, green, blue);
}
inline void setVehiclePlateText(VehicleHandle vehicle, const char* text) {
    invokeNative(nativeHashes::setVehiclePlateText, vehicle, text);
}
inline void releaseModel(ModelHash model) { invokeNative(nativeHashes::releaseModel, model); }
inline void releaseVehicle(VehicleHandle* vehicle) { invokeNative(nativeHashes::releaseVehicle, vehicle); }
inline void setEntityCoordsNoOffset(EntityHandle entity, float x, float y, float z, bool keepX, bool keepY,
                                    bool keepZ) {
    invokeNative(nativeHashes::setEntityCoordsNoOffset, entity, x, y, z, keepX, keepY, keepZ);
}

// Vehicle state applied each frame
inline void setVehicleReduceGrip(VehicleHandle vehicle, bool reduce) {
    invokeNative(nativeHashes::setVehicleReduceGrip, vehicle, reduce);
}
inline void setEntityInvincible(EntityHandle entity, bool invincible, bool newerEditionFlag = false) {
    invokeNative(nativeHashes::setEntityInvincible, entity, invincible, newerEditionFlag);
}
inline void setEntityProofs(EntityHandle entity, bool bullet, bool fire, bool explosion, bool collision,
                            bool melee, bool steam, bool unknown, bool drown) {
    invokeNative(nativeHashes::setEntityProofs, entity, bullet, fire, explosion, collision, melee, steam,
                 unknown, drown);
}
inline void setVehicleTyresCanBurst(VehicleHandle vehicle, bool canBurst) {
    invokeNative(nativeHashes::setVehicleTyresCanBurst, vehicle, canBurst);
}
inline void setVehicleWheelsCanBreak(VehicleHandle vehicle, bool canBreak) {
    invokeNative(nativeHashes::setVehicleWheelsCanBreak, vehicle, canBreak);
}
inline void setVehicleCanBeVisiblyDamaged(VehicleHandle vehicle, bool canBeDamaged) {
    invokeNative(nativeHashes::setVehicleCanBeVisiblyDamaged, vehicle, canBeDamaged);
}

// Menu drawing
// The game answers 1280x720 whatever the screen: the menu is laid out in those
// pixels. The screen's real size and its shape (GET_ACTUAL_SCREEN_RESOLUTION,
// GET_ASPECT_RATIO) are for other natives to tell; the menu asks neither while
// its captions stay inside their rows at every common shape
// (docs/scenarios.md, "The screen").
inline void screenResolution(std::int32_t* width, std::int32_t* height) {
    invokeNative(nativeHashes::screenResolution, width, height);
}
inline void setTextFont(std::int32_t font) { invokeNative(nativeHashes::setTextFont, font); }
inline void setTextScale(float unused, float scale) {
    invokeNative(nativeHashes::setTextScale, unused, scale);
}
inline void setTextColour(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha) {
    invokeNative(nativeHashes::setTextColour, red, green, blue, alpha);
}
inline void setTextCentre(bool centre) { invokeNative(nativeHashes::setTextCentre, centre); }
inline void setTextDropShadow(std::int32_t distance, std::int32_t red, std::int32_t green, std::int32_t blue,
                              std::int32_t alpha) {
    invokeNative(nativeHashes::setTextDropShadow, distance, red, green, blue, alpha);
}
inline void setTextEdge(std::int32_t size, std::int32_t red, std::int32_t green, std::int32_t blue,
                        std::int32_t alpha) {
    invokeNative(nativeHashes::setTextEdge, size, red, green, blue, alpha);
}
inline void beginDisplayText(const char* type) { invokeNative(nativeHashes::beginDisplayText, type); }
inline void addTextComponentString(const char* text) {
    invokeNative(nativeHashes::addTextComponentString, text);
}
inline void endDisplayText(float x, float y, std::int32_t displayFlags = 0) {
    invokeNative(nativeHashes::endDisplayText, x, y, displayFlags);
}
inline void beginLineCount(const char* type) { invokeNative(nativeHashes::beginLineCount, type); }
inline std::int32_t endLineCount(float x, float y) {
    return invokeNative<std::int32_t>(nativeHashes::endLineCount, x, y);
}
inline float textScaleHeight(float scale, std::int32_t font) {
    return invokeNative<float>(nativeHashes::textScaleHeight, scale, font);
}
inline void drawRect(float centreX, float centreY, float width, float height, std::int32_t red,
                     std::int32_t green, std::int32_t blue, std::int32_t alpha, bool drawFlag = false) {
    invokeNative(nativeHashes::drawRect, centreX, centreY, width, height, red, green, blue, alpha, drawFlag);
}

// Notification and sound
inline void beginNotificationText(const char* type) {
    invokeNative(nativeHashes::beginNotificationText, type);
}
inline void drawNotification(bool blink, bool showInBrief) {
    invokeNative(nativeHashes::drawNotification, blink, showInBrief);
}
inline bool theFeedIsPaused() { return invokeNative<bool>(nativeHashes::theFeedIsPaused); }
inline void playSoundFrontend(std::int32_t soundId, const char* name, const char* soundSet, bool unknown) {
    invokeNative(nativeHashes::playSoundFrontend, soundId, name, soundSet, unknown);
}

// Controls. Groups: 0 the player's controls, 2 the front end (the pad's
// buttons as the menu reads them). The disabled-control queries answer also for
// controls that are disabled in this frame.
inline bool isDisabledControlPressed(std::int32_t group, std::int32_t control) {
    return invokeNative<bool>(nativeHashes::isDisabledControlPressed, group, control);
}
inline bool isDisabledControlJustPressed(std::int32_t group, std::int32_t control) {
    return invokeNative<bool>(nativeHashes::isDisabledControlJustPressed, group, control);
}
inline bool isDisabledControlJustReleased(std::int32_t group, std::int32_t control) {
    return invokeNative<bool>(nativeHashes::isDisabledControlJustReleased, group, control);
}
inline void disableControlAction(std::int32_t group, std::int32_t control, bool disableRelatedActions) {
    invokeNative(nativeHashes::disableControlAction, group, control, disableRelatedActions);
}
inline bool isUsingKeyboardAndMouse(std::int32_t group) {
    return invokeNative<bool>(nativeHashes::isUsingKeyboardAndMouse, group);
}

// The game's own screens and the player's state
inline bool isLoadingScreenActive() { return invokeNative<bool>(nativeHashes::isLoadingScreenActive); }
inline bool isPauseMenuActive() { return invokeNative<bool>(nativeHashes::isPauseMenuActive); }
inline bool isWarningMessageActive() { return invokeNative<bool>(nativeHashes::isWarningMessageActive); }
inline bool isScreenFadedIn() { return invokeNative<bool>(nativeHashes::isScreenFadedIn); }
inline bool isCutsceneActive() { return invokeNative<bool>(nativeHashes::isCutsceneActive); }
inline bool isPlayerSwitchInProgress() { return invokeNative<bool>(nativeHashes::isPlayerSwitchInProgress); }
inline PlayerId playerId() { return invokeNative<PlayerId>(nativeHashes::playerId); }
inline bool isPlayerPlaying(PlayerId player) {
    return invokeNative<bool>(nativeHashes::isPlayerPlaying, player);
}
// The game's scaleform movies. A movie is asked for by name and answers a
// handle at once; it can be told anything only once it has loaded. A method
// is begun, given its parameters in order and ended; a text parameter may also
// be a text command ("STRING" with one component). The handle is given back
// by address.
inline std::int32_t requestScaleformMovie(const char* name) {
    return invokeNative<std::int32_t>(nativeHashes::requestScaleformMovie, name);
}
inline bool hasScaleformMovieLoaded(std::int32_t movie) {
    return invokeNative<bool>(nativeHashes::hasScaleformMovieLoaded, movie);
}
inline bool beginScaleformMovieMethod(std::int32_t movie, const char* method) {
    return invokeNative<bool>(nativeHashes::beginScaleformMovieMethod, movie, method);
}
inline void scaleformMovieMethodAddParamInt(std::int32_t value) {
    invokeNative(nativeHashes::scaleformMovieMethodAddParamInt, value);
}
inline void scaleformMovieMethodAddParamPlayerNameString(const char* text) {
    invokeNative(nativeHashes::scaleformMovieMethodAddParamPlayerNameString, text);
}
inline void beginTextCommandScaleformString(const char* type) {
    invokeNative(nativeHashes::beginTextCommandScaleformString, type);
}
inline void endTextCommandScaleformString() { invokeNative(nativeHashes::endTextCommandScaleformString); }
inline void endScaleformMovieMethod() { invokeNative(nativeHashes::endScaleformMovieMethod); }
// The last argument is read by the game and unused; its scripts pass 0.
inline void drawScaleformMovieFullscreen(std::int32_t movie, std::int32_t red, std::int32_t green,
                                         std::int32_t blue, std::int32_t alpha, std::int32_t unused = 0) {
    invokeNative(nativeHashes::drawScaleformMovieFullscreen, movie, red, green, blue, alpha, unused);
}
inline void setScaleformMovieAsNoLongerNeeded(std::int32_t* movie) {
    invokeNative(nativeHashes::setScaleformMovieAsNoLongerNeeded, movie);
}
// The glyph token of a control for the device in use, in the game's own
// storage, which its next answer overwrites: copy it at once.
inline const char* controlInstructionalButtonsString(std::int32_t padIndex, std::int32_t control,
                                                     bool allowXoSwap) {
    return invokeNative<const char*>(nativeHashes::controlInstructionalButtonsString, padIndex, control,
                                     allowXoSwap);
}
// True in the frame in which the device in use changed.
inline bool haveControlsChanged(std::int32_t padIndex) {
    return invokeNative<bool>(nativeHashes::haveControlsChanged, padIndex);
}
