// The recording of what the plugin reads from outside (recording_format.h),
// switched on by [Recording] record in Valtrane.ini. Off, nothing of it runs
// in a frame: the script's seam (runtime_seam.h) holds the runtime's own
// functions. On, from the first frame of a life that reads record=1, the seam
// holds the recorder's functions, which pass every call on and encode it into
// a fixed buffer; a writer thread takes the buffer to the file. The frame
// never waits for the disk: a full buffer or a failed write ends the
// recording (the file says it is incomplete) and the player is told once.
//
// Who touches what: the script fibre and the keyboard handler put records in
// (under one short spin lock, so their order is the order they happened in);
// the writer thread takes them out. The buffer and its two counters are all
// the writer shares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/runtime.h"

// The codes of the keys the plugin reads, one bit a code: a key event of any
// other code is recorded as "another key", without its code.
struct RecordedKeys {
    std::uint32_t bits[8] = {};
    void add(std::int32_t code) {
        if (code >= 0 && code < 256) bits[code / 32] |= 1u << (code % 32);
    }
};

enum class RecordingStop : std::uint8_t {
    cannotCreate,  // the folder or the file could not be made
    iniTooLong,    // Valtrane.ini is longer than a recording takes
    bufferFull,    // the disk fell behind
    writeFailed,   // a write failed
    sizeLimit,     // the file reached its size limit
};
using RecordingStopTeller = void (*)(RecordingStop why);

// What a life's start found in Valtrane.ini.
struct RecordingLife {
    bool record = false;        // [Recording] record is on
    bool iniTooLong = false;    // the file held more than a recording takes
    const char* ini = nullptr;  // the file as read (null: none could be read)
    std::size_t iniSize = 0;
    RecordedKeys keys;  // the keys this life reads
};

// At the start of each life, before anything else of it reads the outside:
// starts a recording (record on and none running), marks the new life in the
// running one (record on), or ends the running one (record off). tell is
// called, once a library load, when a recording cannot start or stops
// early; from the script fibre, in a frame of a live life.
void beginRecordingLife(const RecordingLife& life, RecordingStopTeller tell);

// The library's detach: the running recording, if any, is ended and its file
// closed. When the process is exiting the writer thread is already gone, and
// the file is left as it is (it reads up to its last whole block).
void endRecordingAtDetach(bool processExiting);

// The keyboard handler the plugin registers with the runtime: the event is
// recorded (or kept for a recording that may start at the next life), then
// handed to onKeyboardEvent.
void recordedKeyboardEvent(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended, BOOL altDown,
                           BOOL wasDown, BOOL released);

bool recordingRunning();
