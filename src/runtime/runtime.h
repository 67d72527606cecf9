// The plugin's view of the Script Hook V runtime: eight functions exported by
// ScriptHookV.dll, plus GetTickCount, GetCurrentFiber and GetAsyncKeyState. The plugin calls
// these names directly; the build decides what they bind to (ScriptHookV.dll
// and Windows on Windows, the simulator on Linux).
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

#include <type_traits>
// The decorated names below spell these exact types (K, G, E, H, _K and
// PEAUHINSTANCE__): a Windows header that defined them otherwise would bind the
// plugin to functions that ScriptHookV.dll does not export.
static_assert(std::is_same<DWORD, unsigned long>::value, "DWORD mangles as K");
static_assert(std::is_same<WORD, unsigned short>::value, "WORD mangles as G");
static_assert(std::is_same<BYTE, unsigned char>::value, "BYTE mangles as E");
static_assert(std::is_same<BOOL, int>::value, "BOOL mangles as H");
static_assert(std::is_same<UINT64, unsigned long long>::value, "UINT64 mangles as _K");
static_assert(std::is_same<HINSTANCE, HINSTANCE__*>::value, "HINSTANCE mangles as PEAUHINSTANCE__@@");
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
// The fibre the script runs on now (see script_fibre.h).
void* GetCurrentFiber();
// The most significant bit is set while the key is down now.
short GetAsyncKeyState(int key);
// The C runtime's rand(), as the host answers it (Windows: the C runtime's own).
int runtimeRandom();
#endif

using ScriptFunction = void (*)();
using KeyboardHandler = void (*)(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended, BOOL isWithAlt,
                                 BOOL wasDownBefore, BOOL isUpNow);

// ScriptHookV.dll exports these under their MSVC-decorated names. MSVC derives
// exactly those names from the declarations. GCC is told them through assembler
// labels, quoted because the assembler takes '?' only inside quotes; GCC cannot
// combine such a label with dllimport (it writes the __imp_ prefix outside the
// quotes), so with GCC each call goes through the import library's thunk, which
// jumps through the same import address table entry.
// VALTRANE_RUNTIME_DEFINITIONS is set where the eight functions are defined (the
// test double of ScriptHookV.dll): there the declarations must not import.
#if defined(_WIN32) && defined(__GNUC__)
#define VALTRANE_IMPORT(decorated) __asm__("\"" decorated "\"")
#define VALTRANE_IMPORT_PREFIX
#elif defined(_WIN32) && !defined(VALTRANE_RUNTIME_DEFINITIONS)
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
VALTRANE_IMPORT_PREFIX void scriptWait(DWORD milliseconds) VALTRANE_IMPORT("?scriptWait@@YAXK@Z");
VALTRANE_IMPORT_PREFIX void nativeInit(UINT64 hash) VALTRANE_IMPORT("?nativeInit@@YAX_K@Z");
VALTRANE_IMPORT_PREFIX void nativePush64(UINT64 value) VALTRANE_IMPORT("?nativePush64@@YAX_K@Z");
VALTRANE_IMPORT_PREFIX PUINT64 nativeCall() VALTRANE_IMPORT("?nativeCall@@YAPEA_KXZ");
