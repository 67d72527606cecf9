// The recorder's platform in a native build (src/runtime/recording_files.h):
// the simulator's stand-ins for the Win32 calls Valtrane.asi makes. As there,
// the recordings go under $LOCALAPPDATA, which the simulator points at a
// folder of the run's own; without it no recording can start, as on a
// Windows account without the variable.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

#include "src/runtime/recording_files.h"

struct RecordingFile {
    int descriptor;
};

namespace {

std::string recordingsFolder;
RecordingFile openFile{-1};

bool makeFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0 || errno == EEXIST; }

bool isRecording(const char* name) {
    const std::size_t length = std::strlen(name);
    return length > 5 && std::strcmp(name + length - 5, ".vrec") == 0;
}

void keepNewest(int keep) {
    for (int round = 0; round < 1000; ++round) {
        DIR* folder = opendir(recordingsFolder.c_str());
        if (folder == nullptr) return;
        int count = 0;
        std::string oldest;
        while (const dirent* entry = readdir(folder)) {
            if (!isRecording(entry->d_name)) continue;
            if (count == 0 || oldest.compare(entry->d_name) > 0) oldest = entry->d_name;
            ++count;
        }
        closedir(folder);
        if (count < keep || unlink((recordingsFolder + oldest).c_str()) != 0) return;
    }
}

std::thread writer;
std::mutex wakeLock;
std::condition_variable wakeSignal;
bool woken = false;

}  // namespace

long readIniForRecording(char* buffer, std::size_t capacity) {
    const int descriptor = open("Valtrane.ini", O_RDONLY);
    if (descriptor < 0) return -1;
    std::size_t total = 0;
    bool failed = false;
    for (;;) {
        char spare;
        char* into = total < capacity ? buffer + total : &spare;
        const std::size_t want = total < capacity ? capacity - total : 1;
        const ssize_t got = read(descriptor, into, want);
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
        if (total > capacity) break;
    }
    close(descriptor);
    if (failed) return -1;
    return static_cast<long>(total > capacity ? capacity + 1 : total);
}

RecordingFile* createRecordingFile(int keep) {
    const char* base = std::getenv("LOCALAPPDATA");
    if (base == nullptr || *base == '\0') return nullptr;
    recordingsFolder = std::string(base) + "/Valtrane";
    if (!makeFolder(recordingsFolder)) return nullptr;
    recordingsFolder += "/recordings";
    if (!makeFolder(recordingsFolder)) return nullptr;
    recordingsFolder += "/";
    keepNewest(keep);
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stem[64];
    std::snprintf(stem, sizeof stem, "%04d-%02d-%02d_%02d-%02d-%02d.%03d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(milliseconds));
    // A second file in the same millisecond takes _1, _2...: after the first
    // when sorted.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::string name =
            std::string(stem) + (attempt == 0 ? "" : "_" + std::to_string(attempt)) + ".vrec";
        openFile.descriptor = open((recordingsFolder + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (openFile.descriptor >= 0) return &openFile;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

bool writeRecordingFile(RecordingFile* file, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(file->descriptor, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

void closeRecordingFile(RecordingFile* file) {
    close(file->descriptor);
    file->descriptor = -1;
}

// The simulator is the program the plugin runs in; it carries no version
// resource.
void describeRecordingHost(char* program, std::size_t programCapacity, char* version, std::size_t) {
    std::snprintf(program, programCapacity, "%s", "valtrane-sim");
    version[0] = '\0';
}

bool startRecordingWriter(void (*body)()) {
    {
        const std::lock_guard<std::mutex> lock(wakeLock);
        woken = false;
    }
    writer = std::thread(body);
    return true;
}

void napRecordingWriter() {
    std::unique_lock<std::mutex> lock(wakeLock);
    wakeSignal.wait_for(lock, std::chrono::milliseconds(20), [] { return woken; });
    woken = false;
}

void wakeRecordingWriter() {
    {
        const std::lock_guard<std::mutex> lock(wakeLock);
        woken = true;
    }
    wakeSignal.notify_one();
}

// No loader lock here: the thread itself is waited for, and ends.
void joinRecordingWriter(bool) {
    if (writer.joinable()) writer.join();
}
void parkRecordingWriterWhenDone() {}
