// The plugin's view of the Script Hook V runtime: eight functions exported by
// ScriptHookV.dll, plus GetTickCount. The plugin calls these names directly;
// the build decides what they bind to (ScriptHookV.dll on Windows, the
// simulator on Linux).
#pragma once

#include <cstdint>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
// Windows' own types with their Windows widths, so that the declarations below
// read the same on both platforms.
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using BOOL = std::int32_t;
using UINT64 = std::uint64_t;
using PUINT64 = std::uint64_t*;
using LPVOID = void*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
#define WINAPI
DWORD GetTickCount();
#endif

using ScriptFunction = void (*)();
using KeyboardHandler = void (*)(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended,
                                 BOOL isWithAlt, BOOL wasDownBefore, BOOL isUpNow);

// ScriptHookV.dll exports these under their MSVC-decorated names. MSVC derives
// exactly those names from the declarations; GCC is told them explicitly.
#if defined(_WIN32) && defined(__GNUC__)
#define VALTRANE_IMPORT(decorated) __asm__(decorated)
#define VALTRANE_IMPORT_PREFIX __declspec(dllimport)
#elif defined(_WIN32)
#define VALTRANE_IMPORT(decorated)
#define VALTRANE_IMPORT_PREFIX __declspec(dllimport)
#else
#define VALTRANE_IMPORT(decorated)
#define VALTRANE_IMPORT_PREFIX
#endif

VALTRANE_IMPORT_PREFIX void scriptRegister(HINSTANCE module, ScriptFunction script)
    VALTRANE_IMPORT("?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z");
VALTRANE_IMPORT_PREFIX void scriptUnregister(ScriptFunction script)
    VALTRANE_IMPORT("?scriptUnregister@@YAXP6AXXZ@Z");
VALTRANE_IMPORT_PREFIX void keyboardHandlerRegister(KeyboardHandler handler)
    VALTRANE_IMPORT("?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z");
VALTRANE_IMPORT_PREFIX void keyboardHandlerUnregister(KeyboardHandler handler)
    VALTRANE_IMPORT("?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z");
VALTRANE_IMPORT_PREFIX void scriptWait(DWORD milliseconds)
    VALTRANE_IMPORT("?scriptWait@@YAXK@Z");
VALTRANE_IMPORT_PREFIX void nativeInit(UINT64 hash)
    VALTRANE_IMPORT("?nativeInit@@YAX_K@Z");
VALTRANE_IMPORT_PREFIX void nativePush64(UINT64 value)
    VALTRANE_IMPORT("?nativePush64@@YAX_K@Z");
VALTRANE_IMPORT_PREFIX PUINT64 nativeCall()
    VALTRANE_IMPORT("?nativeCall@@YAPEA_KXZ");
