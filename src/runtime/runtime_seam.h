// Where the script reaches the outside: every native call, wait, clock read
// and key-state read of the script goes through this table, so that a
// recording (recording.h) can see each of them. With recording off the table
// holds the runtime's own functions, and a call through it costs what a call
// of the import did (one indirect call either way); with it on, the table
// holds the recorder's, which pass each call on and write it down.
//
// The pushes and calls come in kinds the recorder must tell apart, as a slot
// alone does not say whether it holds a number or an address: a text's
// pointer is recorded by the text, a variable's address by the variable's
// value, and a result by what the plugin reads of it. With recording off all
// the kinds of push are nativePush64 and all the kinds of call nativeCall.
//
// The keyboard handler's own read of the clock stays outside (its event's
// record carries the tick). Only the script fibre calls through the table.
#pragma once

#include "runtime/runtime.h"

struct RuntimeSeam {
    void (*scriptWait)(DWORD milliseconds);
    void (*nativeInit)(UINT64 hash);
    void (*nativePush64)(UINT64 value);
    void (*nativePushText)(UINT64 text);         // a const char*
    void (*nativePushAddress)(UINT64 variable);  // the address of a 32-bit variable
    PUINT64 (*nativeCall)();                     // the result is not read
    PUINT64 (*nativeCallForValue)();             // a 32-bit result is read
    PUINT64 (*nativeCallForText)();              // a text's address is read
    PUINT64 (*nativeCallForVector)();            // a 24-byte vector is read
    DWORD(WINAPI* tickCount)();
    short(WINAPI* asyncKeyState)(int key);
    int (*random)();  // rand(): its sequence is the C runtime's, another in the game than here
};

extern RuntimeSeam runtimeSeam;

// The runtime's own functions, as the table holds them with recording off.
RuntimeSeam plainRuntimeSeam();

// The clock and the keyboard's state as the script reads them.
inline DWORD scriptTickCount() { return runtimeSeam.tickCount(); }
inline short scriptAsyncKeyState(int key) { return runtimeSeam.asyncKeyState(key); }
inline int scriptRandom() { return runtimeSeam.random(); }
