#include "entry/script.h"

#include <cstdlib>

#include "entry/frame_pass.h"
#include "features/life_recording.h"
#include "state/plugin_state.h"

void scriptMain() {
    beginScriptLife();
    beginLifeRecording();
    std::srand(scriptTickCount());
    while (runFramePass()) {
    }
}
