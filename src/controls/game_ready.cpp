#include "controls/game_ready.h"

#include "natives/natives.h"

bool isGameReady() {
    return !isLoadingScreenActive() && !isPauseMenuActive() && !isWarningMessageActive() &&
           isScreenFadedIn() && !isCutsceneActive() && !isPlayerSwitchInProgress() &&
           isPlayerPlaying(playerId());
}
