// The script and the library entry. DllMain runs on the loading thread, at
// load and unload only, and registers or unregisters the script and the
// keyboard handler. The runtime runs scriptMain on its script fibre, again at
// every loaded save: each run is a life of the script (controls/frame_wait.h
// tells how a life ends).
#pragma once

#include "runtime/runtime.h"

// Begins a life (beginScriptLife), seeds rand() and runs one frame pass
// (frame_pass.h) per frame until a newer life replaced this one.
void scriptMain();

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
