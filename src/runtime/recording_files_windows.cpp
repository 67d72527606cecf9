// The recorder's platform on Windows (see recording_files.h): Win32 alone, so
// that Valtrane.asi imports nothing beyond kernel32 for it.
#ifdef _WIN32

#include "runtime/recording_files.h"

#include <cstdint>

#include "runtime/runtime.h"

struct RecordingFile {
    HANDLE handle;
};

namespace {

constexpr std::size_t pathCapacity = 1024;
wchar_t folder[pathCapacity];  // %LOCALAPPDATA%\Valtrane\recordings\ once made
RecordingFile openFile{INVALID_HANDLE_VALUE};

std::size_t length(const wchar_t* text) {
    std::size_t n = 0;
    while (text[n] != L'\0') ++n;
    return n;
}

bool append(wchar_t* path, const wchar_t* tail) {
    std::size_t at = length(path);
    for (std::size_t i = 0; tail[i] != L'\0'; ++i) {
        if (at + 1 >= pathCapacity) return false;
        path[at++] = tail[i];
    }
    path[at] = L'\0';
    return true;
}

bool makeFolder(const wchar_t* path) {
    return CreateDirectoryW(path, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// %LOCALAPPDATA%\Valtrane\recordings\, made where missing: never the game's
// own folder, which may be under Program Files.
bool makeRecordingsFolder() {
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, static_cast<DWORD>(pathCapacity));
    if (size == 0 || size >= pathCapacity) return false;
    return append(folder, L"\\Valtrane") && makeFolder(folder) && append(folder, L"\\recordings") &&
           makeFolder(folder) && append(folder, L"\\");
}

bool inFolder(wchar_t* path, const wchar_t* name) {
    path[0] = L'\0';
    return append(path, folder) && append(path, name);
}

int compareNames(const wchar_t* a, const wchar_t* b) {
    while (*a != L'\0' && *a == *b) {
        ++a;
        ++b;
    }
    return static_cast<int>(*a) - static_cast<int>(*b);
}

// Removes the oldest recordings (their names sort by time) until fewer than
// keep are left.
void keepNewest(int keep) {
    wchar_t pattern[pathCapacity];
    if (!inFolder(pattern, L"*.vrec")) return;
    for (int round = 0; round < 1000; ++round) {
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW(pattern, &found);
        if (search == INVALID_HANDLE_VALUE) return;
        int count = 0;
        wchar_t oldest[MAX_PATH] = {};
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
            if (count == 0 || compareNames(found.cFileName, oldest) < 0) {
                for (std::size_t i = 0; i < MAX_PATH; ++i) oldest[i] = found.cFileName[i];
            }
            ++count;
        } while (FindNextFileW(search, &found));
        FindClose(search);
        wchar_t path[pathCapacity];
        if (count < keep || !inFolder(path, oldest) || !DeleteFileW(path)) return;
    }
}

void putDigits(wchar_t*& at, unsigned value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    }
    at += digits;
}

void narrow(const wchar_t* text, char* out, std::size_t capacity) {
    std::size_t n = 0;
    for (; text[n] != L'\0' && n + 1 < capacity; ++n)
        out[n] = text[n] < 0x80 ? static_cast<char>(text[n]) : '?';
    out[n] = '\0';
}

void putNumber(char*& at, const char* end, unsigned value) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0 && at + 1 < end) *at++ = digits[--n];
}

HANDLE writer = nullptr;
HANDLE wake = nullptr;
HANDLE running = nullptr;
HANDLE bodyDone = nullptr;
HANDLE never = nullptr;  // never set: a parked writer waits on it
volatile LONG parkWhenDone = 0;
void (*writerBody)() = nullptr;

DWORD WINAPI writerMain(LPVOID) {
    SetEvent(running);
    writerBody();
    if (InterlockedCompareExchange(&parkWhenDone, 0, 0) != 0) {
        // The library is being unloaded and its code may be gone the moment
        // the detach sees the signal: the signal and the wait are one call,
        // and the thread never comes back from it (the process's end ends it).
        SignalObjectAndWait(bodyDone, never, INFINITE, FALSE);
    }
    SetEvent(bodyDone);
    return 0;
}

}  // namespace

long readIniForRecording(char* buffer, std::size_t capacity) {
    const HANDLE handle = CreateFileW(L"Valtrane.ini", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return -1;
    std::size_t total = 0;
    bool failed = false;
    for (;;) {
        char spare;
        char* into = total < capacity ? buffer + total : &spare;
        const DWORD want = total < capacity ? static_cast<DWORD>(capacity - total) : 1;
        DWORD got = 0;
        if (!ReadFile(handle, into, want, &got, nullptr)) {
            failed = true;
            break;
        }
        if (got == 0) break;
        total += got;
        if (total > capacity) break;
    }
    CloseHandle(handle);
    if (failed) return -1;
    return static_cast<long>(total > capacity ? capacity + 1 : total);
}

RecordingFile* createRecordingFile(int keep) {
    if (!makeRecordingsFolder()) return nullptr;
    keepNewest(keep);
    SYSTEMTIME now;
    GetSystemTime(&now);
    // 2026-12-13_23-59-01.123.vrec
    wchar_t name[40];
    wchar_t* at = name;
    putDigits(at, now.wYear, 4);
    *at++ = L'-';
    putDigits(at, now.wMonth, 2);
    *at++ = L'-';
    putDigits(at, now.wDay, 2);
    *at++ = L'_';
    putDigits(at, now.wHour, 2);
    *at++ = L'-';
    putDigits(at, now.wMinute, 2);
    *at++ = L'-';
    putDigits(at, now.wSecond, 2);
    *at++ = L'.';
    putDigits(at, now.wMilliseconds, 3);
    // A second file in the same millisecond takes _1, _2...: after the first
    // when sorted.
    for (unsigned attempt = 0; attempt < 10; ++attempt) {
        wchar_t* tail = at;
        if (attempt != 0) {
            *tail++ = L'_';
            putDigits(tail, attempt, 1);
        }
        const wchar_t extension[] = L".vrec";
        for (const wchar_t c : extension) *tail++ = c;
        wchar_t path[pathCapacity];
        if (!inFolder(path, name)) return nullptr;
        openFile.handle = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
        if (openFile.handle != INVALID_HANDLE_VALUE) return &openFile;
        if (GetLastError() != ERROR_FILE_EXISTS) return nullptr;
    }
    return nullptr;
}

bool writeRecordingFile(RecordingFile* file, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        DWORD written = 0;
        const DWORD piece = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        if (!WriteFile(file->handle, bytes, piece, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

void closeRecordingFile(RecordingFile* file) {
    CloseHandle(file->handle);
    file->handle = INVALID_HANDLE_VALUE;
}

void describeRecordingHost(char* program, std::size_t programCapacity, char* version,
                           std::size_t versionCapacity) {
    program[0] = '\0';
    version[0] = '\0';
    wchar_t path[pathCapacity];
    const DWORD size = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(pathCapacity));
    if (size == 0 || size >= pathCapacity) return;
    const wchar_t* name = path;
    for (const wchar_t* c = path; *c != L'\0'; ++c) {
        if (*c == L'\\' || *c == L'/') name = c + 1;
    }
    narrow(name, program, programCapacity);
    // The program's version resource, read in place: its fixed part starts
    // with the signature 0xFEEF04BD, the file version two words after it.
    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16));
    const HGLOBAL loaded = resource != nullptr ? LoadResource(self, resource) : nullptr;
    const auto* words = loaded != nullptr ? static_cast<const DWORD*>(LockResource(loaded)) : nullptr;
    if (words == nullptr) return;
    const DWORD count = SizeofResource(self, resource) / sizeof(DWORD);
    for (DWORD i = 0; i + 4 <= count; ++i) {
        if (words[i] != 0xFEEF04BDu) continue;
        const DWORD high = words[i + 2];
        const DWORD low = words[i + 3];
        char* at = version;
        const char* const end = version + versionCapacity;
        const unsigned parts[4] = {high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF};
        for (int p = 0; p < 4; ++p) {
            if (p > 0 && at + 1 < end) *at++ = '.';
            putNumber(at, end, parts[p]);
        }
        *at = '\0';
        return;
    }
}

bool startRecordingWriter(void (*body)()) {
    writerBody = body;
    if (wake == nullptr) wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (running == nullptr) running = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (bodyDone == nullptr) bodyDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (never == nullptr) never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (wake == nullptr || running == nullptr || bodyDone == nullptr || never == nullptr) return false;
    InterlockedExchange(&parkWhenDone, 0);
    ResetEvent(running);
    ResetEvent(bodyDone);
    writer = CreateThread(nullptr, 0, writerMain, nullptr, 0, nullptr);
    if (writer == nullptr) return false;
    // A thread starts only once the loader has told every library of it, under
    // the loader lock: one that had not started by the library's detach (which
    // holds that lock) would never run. Its start is waited for here, once a
    // recording, outside the lock.
    if (WaitForSingleObject(running, 5000) == WAIT_OBJECT_0) return true;
    // Never started: none of its code has run, and none will.
    TerminateThread(writer, 0);
    CloseHandle(writer);
    writer = nullptr;
    return false;
}

void parkRecordingWriterWhenDone() { InterlockedExchange(&parkWhenDone, 1); }

void napRecordingWriter() { WaitForSingleObject(wake, 20); }

void wakeRecordingWriter() {
    if (wake != nullptr) SetEvent(wake);
}

void joinRecordingWriter(bool underLoaderLock) {
    if (writer == nullptr) return;
    if (underLoaderLock) {
        // The thread's end takes the loader lock, which the detach holds:
        // waiting for the thread itself would never return. The thread was
        // told to park: it signals from inside the system's wait.
        WaitForSingleObject(bodyDone, 5000);
    } else {
        WaitForSingleObject(writer, INFINITE);
    }
    CloseHandle(writer);
    writer = nullptr;
}

#endif
