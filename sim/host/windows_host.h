// The simulated runtime hosting the real Valtrane.asi (Windows builds): what
// sim::Runtime::loadPlugin and unloadPlugin do there, and what tests look at.
//
// loadPlugin binds the ScriptHookV.dll test double to the process's runtime,
// loads the plugin with LoadLibrary (the Windows loader runs its static
// initialisers and DllMain, which registers through the plugin's real import
// table), and then points the plugin's import address table entries for
// GetTickCount at the runtime's virtual clock and for GetAsyncKeyState at the
// simulated keyboard. unloadPlugin ends the script's
// fibre (while the plugin's code is still there), then calls FreeLibrary, and
// DllMain unregisters.
#pragma once

#include <string>

struct HINSTANCE__;

namespace sim {

// The plugin file that loadPlugin loads. By default Valtrane.asi in the folder
// of the running program (a build puts it there, next to ScriptHookV.dll).
void setPluginPath(const std::wstring& path);
std::wstring pluginPath();

// The loaded plugin's module handle; nullptr when it is not loaded.
HINSTANCE__* loadedPlugin();

// The first import address table entry of module that holds functionName
// imported by name (from whichever DLL); nullptr when there is none.
void** findImportSlot(HINSTANCE__* module, const char* functionName);

// Points every import address table entry of module for functionName (by
// name, from whichever DLL) at replacement, so that the module's calls of it
// reach the host instead (as GetTickCount is pointed at the virtual clock).
// The number of entries changed; -1 when one could not be written.
int patchImport(HINSTANCE__* module, const char* functionName, void* replacement);

// The function that replaces the plugin's GetTickCount: the current runtime's
// tick. GetTickCount's own type on x64, where WINAPI is the one convention.
using TickFunction = unsigned long (*)();
TickFunction virtualTickFunction();

// The function that replaces the plugin's GetAsyncKeyState: the simulated
// keyboard's answer, never the machine's own keyboard.
using KeyStateFunction = short (*)(int);
KeyStateFunction virtualKeyStateFunction();

}  // namespace sim
