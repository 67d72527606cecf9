#include "entry/script.h"

#include <cstdlib>

#include "entry/frame_pass.h"
#include "state/plugin_state.h"

void scriptMain() {
    beginScriptLife();
    std::srand(GetTickCount());
    while (runFramePass()) {
    }
}
