// What the recorder (recording.h) needs of the platform: the recordings
// folder and its files, the game's Valtrane.ini as bytes, the game's program
// and version, and the writer thread. On Windows these are Win32 calls
// (recording_files_windows.cpp); a native build binds them to the
// simulator's stand-ins, with %LOCALAPPDATA% a folder the simulator chooses.
#pragma once

#include <cstddef>

struct RecordingFile;

// Reads Valtrane.ini from the current folder (the game's) into buffer: the
// number of bytes, capacity + 1 when the file holds more than capacity, or
// -1 when it cannot be opened or read.
long readIniForRecording(char* buffer, std::size_t capacity);

// Makes %LOCALAPPDATA%\Valtrane\recordings (and Valtrane) where missing,
// removes the oldest .vrec files in it until fewer than keep remain, and
// creates a new file named after the current UTC date and time
// (2026-12-13_23-59-01.123.vrec). Null when any step failed.
RecordingFile* createRecordingFile(int keep);
bool writeRecordingFile(RecordingFile* file, const void* data, std::size_t size);
void closeRecordingFile(RecordingFile* file);

// The program the plugin runs in (its file name) and its file version
// (a.b.c.d), or empty texts where they cannot be read.
void describeRecordingHost(char* program, std::size_t programCapacity, char* version,
                           std::size_t versionCapacity);

// Starts the writer thread, which runs body once. False when it could not.
bool startRecordingWriter(void (*body)());
// The writer's pause between looks at the buffer: returns after a few
// milliseconds, or at once when woken.
void napRecordingWriter();
void wakeRecordingWriter();
// Waits until the writer's body has returned and lets the thread go. Under
// the loader lock (the library's detach) a thread's end cannot be waited
// for: there it waits for the body's end instead, and the thread, told
// beforehand (parkRecordingWriterWhenDone), stays in the system's wait from
// its signal on and runs none of the library's code again.
void joinRecordingWriter(bool underLoaderLock);
void parkRecordingWriterWhenDone();
