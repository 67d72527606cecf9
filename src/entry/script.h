// The script the runtime runs on its script fibre, and the library entry.
#pragma once

#include "runtime/runtime.h"

// Seeds rand() and runs mainLoop; never returns.
void scriptMain();
// One pass per game frame, for ever: the menu trigger, the vehicle features,
// then the frame's wait.
[[noreturn]] void mainLoop();
void runFramePass();

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
