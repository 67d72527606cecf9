// Stands in for the Windows SDK's <windows.h> when runtime.h is compiled for
// the MSVC target on a machine without the SDK: only what runtime.h uses,
// each type declared as the SDK declares it, since the decorated names spell
// these exact types.
#pragma once

typedef unsigned long DWORD;
typedef unsigned short WORD;
typedef unsigned char BYTE;
typedef int BOOL;
typedef unsigned __int64 UINT64, *PUINT64;
typedef void* LPVOID;

// The SDK's DECLARE_HANDLE: each handle a pointer to a struct of its own.
struct HINSTANCE__ {
    int unused;
};
typedef struct HINSTANCE__* HINSTANCE;

#define WINAPI __stdcall

extern "C" __declspec(dllimport) DWORD WINAPI GetTickCount(void);
extern "C" __declspec(dllimport) short WINAPI GetAsyncKeyState(int vKey);
