// The script the runtime runs on its script fibre, and the library entry. The
// entry runs on the loading thread, at load and unload only, and registers or
// unregisters the script and the keyboard handler; everything else runs on the
// script fibre, one pass of runFramePass per frame (the menu trigger, the
// vehicle features, the frame's wait).
#pragma once

#include "runtime/runtime.h"

// Seeds rand() and runs mainLoop; never returns.
void scriptMain();
// One pass per game frame, for ever: the menu trigger, the vehicle features,
// then the frame's wait.
[[noreturn]] void mainLoop();
void runFramePass();

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
