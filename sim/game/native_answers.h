// The game's answer to each native, one function per native, grouped by the
// file that holds them. The catalogue (catalogue.cpp) dispatches to these after
// checking the call's slots.
#pragma once

#include "sim/game/game_state.h"

namespace sim {

using NativeAnswer = void (*)(GameState& state, NativeCall& call);

// world_natives.cpp: the player, entities' positions and headings, spawning.
void answerPlayerPedId(GameState&, NativeCall&);
void answerVehiclePedIsUsing(GameState&, NativeCall&);
void answerIsPedInAnyVehicle(GameState&, NativeCall&);
void answerOffsetFromEntityInWorld(GameState&, NativeCall&);
void answerCreateVehicle(GameState&, NativeCall&);
void answerSetVehicleOnGroundProperly(GameState&, NativeCall&);
void answerEntityHeading(GameState&, NativeCall&);
void answerSetEntityHeading(GameState&, NativeCall&);
void answerSetPedIntoVehicle(GameState&, NativeCall&);
void answerSetEntityCoordsNoOffset(GameState&, NativeCall&);

// vehicle_natives.cpp: a vehicle's own settings.
void answerSetVehicleFixed(GameState&, NativeCall&);
void answerSetVehicleCustomPrimaryColour(GameState&, NativeCall&);
void answerSetVehiclePlateText(GameState&, NativeCall&);
void answerReleaseVehicle(GameState&, NativeCall&);
void answerSetVehicleReduceGrip(GameState&, NativeCall&);
void answerSetEntityInvincible(GameState&, NativeCall&);
void answerSetEntityProofs(GameState&, NativeCall&);
void answerSetVehicleTyresCanBurst(GameState&, NativeCall&);
void answerSetVehicleWheelsCanBreak(GameState&, NativeCall&);
void answerSetVehicleCanBeVisiblyDamaged(GameState&, NativeCall&);

// game_states.cpp: the game's screens, the player's state, the vehicle's
// deformation, engine, petrol tank and whether it can be driven.
void answerIsLoadingScreenActive(GameState&, NativeCall&);
void answerIsPauseMenuActive(GameState&, NativeCall&);
void answerIsWarningMessageActive(GameState&, NativeCall&);
void answerIsScreenFadedIn(GameState&, NativeCall&);
void answerIsCutsceneActive(GameState&, NativeCall&);
void answerIsPlayerSwitchInProgress(GameState&, NativeCall&);
void answerPlayerId(GameState&, NativeCall&);
void answerIsPlayerPlaying(GameState&, NativeCall&);
void answerSetVehicleDeformationFixed(GameState&, NativeCall&);
void answerSetVehicleEngineHealth(GameState&, NativeCall&);
void answerSetVehiclePetrolTankHealth(GameState&, NativeCall&);
void answerIsVehicleDriveable(GameState&, NativeCall&);

// model_natives.cpp: model names, the image and streaming.
void answerHashKey(GameState&, NativeCall&);
void answerIsModelInImage(GameState&, NativeCall&);
void answerIsModelAVehicle(GameState&, NativeCall&);
void answerRequestModel(GameState&, NativeCall&);
void answerHasModelLoaded(GameState&, NativeCall&);
void answerReleaseModel(GameState&, NativeCall&);

// text_natives.cpp: the text style and the begin/component/end sequences.
void answerSetTextFont(GameState&, NativeCall&);
void answerSetTextScale(GameState&, NativeCall&);
void answerSetTextColour(GameState&, NativeCall&);
void answerSetTextCentre(GameState&, NativeCall&);
void answerSetTextDropShadow(GameState&, NativeCall&);
void answerSetTextEdge(GameState&, NativeCall&);
void answerBeginDisplayText(GameState&, NativeCall&);
void answerAddTextComponentString(GameState&, NativeCall&);
void answerEndDisplayText(GameState&, NativeCall&);
void answerBeginLineCount(GameState&, NativeCall&);
void answerEndLineCount(GameState&, NativeCall&);
void answerBeginNotificationText(GameState&, NativeCall&);
void answerDrawNotification(GameState&, NativeCall&);

// screen_natives.cpp: the screen size, line height and rectangles.
void answerScreenResolution(GameState&, NativeCall&);
void answerActualScreenResolution(GameState&, NativeCall&);
void answerAspectRatio(GameState&, NativeCall&);
void answerTextScaleHeight(GameState&, NativeCall&);
void answerDrawRect(GameState&, NativeCall&);

// sound_natives.cpp
void answerPlaySoundFrontend(GameState&, NativeCall&);

// feed_natives.cpp
void answerTheFeedIsPaused(GameState&, NativeCall&);

// control_natives.cpp: the game's controls as the inputs move them.
void answerIsDisabledControlPressed(GameState&, NativeCall&);
void answerIsDisabledControlJustPressed(GameState&, NativeCall&);
void answerIsDisabledControlJustReleased(GameState&, NativeCall&);
void answerDisableControlAction(GameState&, NativeCall&);
void answerIsUsingKeyboardAndMouse(GameState&, NativeCall&);

// scaleform_natives.cpp: movies, their methods, and the instructional buttons.
void answerRequestScaleformMovie(GameState&, NativeCall&);
void answerHasScaleformMovieLoaded(GameState&, NativeCall&);
void answerBeginScaleformMovieMethod(GameState&, NativeCall&);
void answerScaleformMovieMethodAddParamInt(GameState&, NativeCall&);
void answerScaleformMovieMethodAddParamPlayerNameString(GameState&, NativeCall&);
void answerBeginTextCommandScaleformString(GameState&, NativeCall&);
void answerEndTextCommandScaleformString(GameState&, NativeCall&);
void answerEndScaleformMovieMethod(GameState&, NativeCall&);
void answerDrawScaleformMovieFullscreen(GameState&, NativeCall&);
void answerSetScaleformMovieAsNoLongerNeeded(GameState&, NativeCall&);
void answerControlInstructionalButtonsString(GameState&, NativeCall&);
void answerHaveControlsChanged(GameState&, NativeCall&);

}  // namespace sim

namespace sim {

// catalogue.cpp: one call, checked against the catalogue and answered.
void dispatchNative(GameState& state, NativeCall& call);

}  // namespace sim
