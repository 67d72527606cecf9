// The script the runtime runs on its script fibre, and the library entry. The
// entry runs on the loading thread, at load and unload only, and registers or
// unregisters the script and the keyboard handler; everything else runs on the
// script fibre, one pass of runFramePass per frame (the menu trigger, the
// vehicle features, the frame's wait). The runtime calls scriptMain again, on
// a new fibre, at every loaded save: each call is a life of the script, and a
// life that a newer one replaced returns from scriptMain at its next wait.
#pragma once

#include "runtime/runtime.h"

// Begins a life of the script (beginScriptLife), seeds rand() and runs
// mainLoop; returns only once a newer life replaced this one.
void scriptMain();
// One pass per game frame for as long as this life lasts: the menu trigger,
// the vehicle features, then the frame's wait.
void mainLoop();
// One pass; false when a wait came back to a replaced life.
bool runFramePass();

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
