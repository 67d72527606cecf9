#include "runtime/recording.h"

#include <atomic>
#include <cstring>

#include "runtime/keyboard.h"
#include "runtime/recording_files.h"
#include "runtime/recording_format.h"
#include "runtime/runtime_seam.h"

#ifndef VALTRANE_PRODUCT_VERSION
#define VALTRANE_PRODUCT_VERSION "unknown"
#endif

namespace rf = recording_format;

namespace {

// --- The buffer: the one thing the writer thread shares ----------------------

// Many minutes of the open menu at the sizes measured (bench/
// recording_size.sh), with a 64 KB Valtrane.ini in the header; the writer
// empties it every 20 ms. Full, it ends the recording: the frame never waits.
constexpr std::size_t ringSize = 1u << 20;
unsigned char ring[ringSize];
std::atomic<std::uint64_t> ringWritten{0};  // bytes put in, ever (the producers')
std::atomic<std::uint64_t> ringRead{0};     // bytes taken out, ever (the writer's)
std::atomic<bool> writerStopAsked{false};
std::atomic<unsigned char> endReason{rf::endClosed};  // what the end record says, when asked to stop
std::atomic<bool> writerEnded{
    false};  // the writer finished: asked to, or on its own (a failed write, the limit)
std::atomic<unsigned char> writerEndReason{rf::endClosed};

RecordingFile* file = nullptr;  // the writer's while it runs

// --- The producers' side: the script and the keyboard handler -----------------

std::atomic_flag producerLock = ATOMIC_FLAG_INIT;
std::atomic<bool> running{false};  // read by the keyboard handler
bool overflowed = false;           // under the lock

struct ProducerLock {
    ProducerLock() {
        while (producerLock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~ProducerLock() { producerLock.clear(std::memory_order_release); }
    ProducerLock(const ProducerLock&) = delete;
    ProducerLock& operator=(const ProducerLock&) = delete;
};

// Under the lock. A record that does not fit ends the recording: never a
// part of one.
void put(const unsigned char* bytes, std::size_t size) {
    if (overflowed) return;
    const std::uint64_t written = ringWritten.load(std::memory_order_relaxed);
    const std::uint64_t read = ringRead.load(std::memory_order_acquire);
    if (size > ringSize - static_cast<std::size_t>(written - read)) {
        overflowed = true;
        return;
    }
    const std::size_t at = static_cast<std::size_t>(written % ringSize);
    const std::size_t first = size < ringSize - at ? size : ringSize - at;
    std::memcpy(ring + at, bytes, first);
    std::memcpy(ring, bytes + first, size - first);
    ringWritten.store(written + size, std::memory_order_release);
}

// The script's items of this frame and the last, each kept as its encoded
// bytes. The items of a frame are mostly the previous frame's, in the same
// order, with a few changed, added or left out: an item equal to the next one
// of the previous frame (or to one a little further on, the ones between
// skipped) is counted into a repeat instead of written. Under the lock (the
// keyboard handler writes the pending repeat out before its own record).
constexpr std::size_t frameBytes = 64 * 1024;
constexpr std::size_t frameItems = 4096;
// How far ahead in the previous frame an item is looked for.
constexpr std::size_t resyncWindow = 32;
struct FrameItems {
    unsigned char bytes[frameBytes];
    std::uint32_t end[frameItems];  // where item i ends in bytes
    std::size_t count = 0;          // the stored items: a prefix of the frame's
    bool full = false;
};
FrameItems frames[2];
FrameItems* previousFrame = &frames[0];
FrameItems* currentFrame = &frames[1];
std::size_t previousAt = 0;  // the previous frame's item the next one is compared with
std::uint64_t pendingSkip = 0;
std::uint64_t pendingRepeat = 0;

void putRepeat() {
    if (pendingRepeat == 0) return;
    unsigned char bytes[21] = {rf::tagRepeat};
    std::size_t size = 1 + rf::putVarint(bytes + 1, pendingSkip);
    size += rf::putVarint(bytes + size, pendingRepeat);
    pendingSkip = 0;
    pendingRepeat = 0;
    put(bytes, size);
}

bool samePreviousItem(std::size_t index, const unsigned char* bytes, std::size_t size) {
    const std::size_t start = index == 0 ? 0 : previousFrame->end[index - 1];
    return previousFrame->end[index] - start == size &&
           std::memcmp(previousFrame->bytes + start, bytes, size) == 0;
}

void keepInFrame(const unsigned char* bytes, std::size_t size) {
    FrameItems& frame = *currentFrame;
    const std::size_t start = frame.count == 0 ? 0 : frame.end[frame.count - 1];
    if (frame.full || frame.count == frameItems || size > frameBytes - start) {
        frame.full = true;
        return;
    }
    std::memcpy(frame.bytes + start, bytes, size);
    frame.end[frame.count++] = static_cast<std::uint32_t>(start + size);
}

// Under the lock.
void putScriptItem(const unsigned char* bytes, std::size_t size) {
    const std::size_t previousCount = previousFrame->count;
    if (previousAt < previousCount && samePreviousItem(previousAt, bytes, size)) {
        ++pendingRepeat;
        ++previousAt;
    } else {
        std::size_t found = previousAt + 1;
        const std::size_t last =
            previousAt + resyncWindow < previousCount ? previousAt + resyncWindow : previousCount;
        while (found < last && !samePreviousItem(found, bytes, size)) ++found;
        putRepeat();
        if (found < last) {
            pendingSkip = found - previousAt;
            pendingRepeat = 1;
            previousAt = found + 1;
        } else {
            // A new item: the previous frame's next one is still to come.
            put(bytes, size);
        }
    }
    keepInFrame(bytes, size);
    if (bytes[0] != rf::tagWait) return;
    // The frame ends with its wait; its records go out now.
    putRepeat();
    FrameItems* const ended = currentFrame;
    currentFrame = previousFrame;
    previousFrame = ended;
    currentFrame->count = 0;
    currentFrame->full = false;
    previousAt = 0;
}

void resetEncoder() {
    for (FrameItems& frame : frames) {
        frame.count = 0;
        frame.full = false;
    }
    previousAt = 0;
    pendingSkip = 0;
    pendingRepeat = 0;
    overflowed = false;
}

// --- What the script reads, recorded -----------------------------------------

RuntimeSeam plain;  // the runtime's own functions
std::uint32_t lastTick = 0;

// The native call being made: its record is built as the slots are pushed,
// the result and the variables written last.
constexpr std::size_t maxRecordedArguments = 32;
constexpr std::size_t callBytes = 16 + maxRecordedArguments * (12 + rf::maxTextBytes) + 12 + rf::maxTextBytes;
unsigned char call[callBytes];
std::size_t callSize = 0;
std::size_t argumentCount = 0;
const std::uint32_t* addresses[maxRecordedArguments];
std::size_t addressCount = 0;

void putVarintInCall(std::uint64_t value) { callSize += rf::putVarint(call + callSize, value); }

void putTextInCall(const char* text) {
    if (text == nullptr) {
        putVarintInCall(0);
        return;
    }
    std::size_t length = 0;
    while (length < rf::maxTextBytes && text[length] != '\0') ++length;
    putVarintInCall(length + 1);
    std::memcpy(call + callSize, text, length);
    callSize += length;
}

bool roomForArgument() { return argumentCount < maxRecordedArguments; }

void recordedNativeInit(UINT64 hash) {
    plain.nativeInit(hash);
    call[0] = rf::tagNative;
    for (int i = 0; i < 8; ++i) call[1 + i] = static_cast<unsigned char>(hash >> (8 * i));
    callSize = 10;  // the argument count, at 9, is written when the call is made
    argumentCount = 0;
    addressCount = 0;
}

void recordedNativePush64(UINT64 value) {
    plain.nativePush64(value);
    if (!roomForArgument()) return;
    ++argumentCount;
    call[callSize++] = rf::argumentValue;
    putVarintInCall(value);
}

void recordedNativePushText(UINT64 value) {
    plain.nativePushText(value);
    if (!roomForArgument()) return;
    ++argumentCount;
    call[callSize++] = rf::argumentText;
    putTextInCall(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(value)));
}

void recordedNativePushAddress(UINT64 value) {
    plain.nativePushAddress(value);
    if (!roomForArgument()) return;
    ++argumentCount;
    const auto* variable = reinterpret_cast<const std::uint32_t*>(static_cast<std::uintptr_t>(value));
    addresses[addressCount++] = variable;
    call[callSize++] = rf::argumentAddress;
    putVarintInCall(variable != nullptr ? *variable : 0);
}

PUINT64 finishCall(PUINT64 area, rf::ResultKind kind) {
    call[9] = static_cast<unsigned char>(argumentCount);
    call[callSize++] = kind;
    switch (kind) {
        case rf::resultNone:
            break;
        case rf::resultValue:
            putVarintInCall(static_cast<std::uint32_t>(area[0]));
            break;
        case rf::resultText:
            putTextInCall(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(area[0])));
            break;
        case rf::resultVector:
            std::memcpy(call + callSize, area, rf::vectorResultBytes);
            callSize += rf::vectorResultBytes;
            break;
    }
    for (std::size_t i = 0; i < addressCount; ++i)
        putVarintInCall(addresses[i] != nullptr ? *addresses[i] : 0);
    const ProducerLock lock;
    putScriptItem(call, callSize);
    return area;
}

PUINT64 recordedNativeCall() { return finishCall(plain.nativeCall(), rf::resultNone); }
PUINT64 recordedNativeCallForValue() { return finishCall(plain.nativeCallForValue(), rf::resultValue); }
PUINT64 recordedNativeCallForText() { return finishCall(plain.nativeCallForText(), rf::resultText); }
PUINT64 recordedNativeCallForVector() { return finishCall(plain.nativeCallForVector(), rf::resultVector); }

DWORD WINAPI recordedTickCount() {
    const DWORD tick = plain.tickCount();
    unsigned char bytes[12] = {rf::tagTick};
    const std::int64_t change = static_cast<std::int64_t>(static_cast<std::int32_t>(tick - lastTick));
    lastTick = static_cast<std::uint32_t>(tick);
    const std::size_t size = 1 + rf::putVarint(bytes + 1, rf::zigzag(change));
    const ProducerLock lock;
    putScriptItem(bytes, size);
    return tick;
}

short WINAPI recordedAsyncKeyState(int key) {
    const short answer = plain.asyncKeyState(key);
    unsigned char bytes[24] = {rf::tagKeyState};
    std::size_t size = 1 + rf::putVarint(bytes + 1, static_cast<std::uint32_t>(key));
    size += rf::putVarint(bytes + size, static_cast<std::uint16_t>(answer));
    const ProducerLock lock;
    putScriptItem(bytes, size);
    return answer;
}

int recordedRandom() {
    const int value = plain.random();
    unsigned char bytes[12] = {rf::tagRandom};
    const std::size_t size = 1 + rf::putVarint(bytes + 1, static_cast<std::uint32_t>(value));
    const ProducerLock lock;
    putScriptItem(bytes, size);
    return value;
}

RecordingStopTeller teller = nullptr;
bool told = false;

void tellOnce(RecordingStop why) {
    if (told || teller == nullptr) return;
    told = true;
    teller(why);
}

void stopRunning(unsigned char reason);

void recordedScriptWait(DWORD milliseconds) {
    bool full = false;
    {
        unsigned char bytes[12] = {rf::tagWait};
        const std::size_t size = 1 + rf::putVarint(bytes + 1, milliseconds);
        const ProducerLock lock;
        putScriptItem(bytes, size);
        full = overflowed;
    }
    // A recording that cannot go on ends here, in a frame of a live life, so
    // that the player can be told at once.
    // The writer's own end first: at the size limit the buffer fills behind it.
    if (writerEnded.load(std::memory_order_acquire)) {
        const unsigned char reason = writerEndReason.load(std::memory_order_relaxed);
        stopRunning(reason);
        tellOnce(reason == rf::endSizeLimit ? RecordingStop::sizeLimit : RecordingStop::writeFailed);
    } else if (full) {
        stopRunning(rf::endBufferFull);
        tellOnce(RecordingStop::bufferFull);
    }
    plain.scriptWait(milliseconds);
}

RuntimeSeam recordingSeam() {
    return RuntimeSeam{recordedScriptWait,         recordedNativeInit,        recordedNativePush64,
                       recordedNativePushText,     recordedNativePushAddress, recordedNativeCall,
                       recordedNativeCallForValue, recordedNativeCallForText, recordedNativeCallForVector,
                       recordedTickCount,          recordedAsyncKeyState,     recordedRandom};
}

// --- The keyboard ------------------------------------------------------------

// Written by the script at a life's start, read by the handler.
std::atomic<std::uint32_t> readKeys[8];

bool isReadKey(std::uint32_t code) {
    return code < 256 && (readKeys[code / 32].load(std::memory_order_relaxed) >> (code % 32) & 1u) != 0;
}

// The events since the last life began while no recording ran: a recording
// that starts with the next life begins with them, as the plugin's key table
// holds them. The newest are kept.
constexpr std::size_t keptEarlyEvents = 32;
struct KeyEvent {
    std::uint32_t tick, key, repeats, scanCode;
    unsigned char flags;
};
KeyEvent earlyEvents[keptEarlyEvents];
std::size_t earlyEventFirst = 0;  // under the lock
std::size_t earlyEventCount = 0;

// The last event of each code while recording, kept in memory only: a life
// whose settings read a key the life before did not holds that key's last
// event in the key table, and the recording gives it then (the player has
// made it a key of the plugin's). Under the lock.
KeyEvent lastEvents[256];
bool hasLastEvent[256];

void putKeyEvent(const KeyEvent& event) {
    unsigned char bytes[40];
    std::size_t size = 0;
    const std::uint32_t secondCode =
        keyRecordedAlsoAs(event.key, static_cast<BYTE>(event.scanCode), (event.flags & rf::keyExtended) != 0);
    if (isReadKey(event.key) || isReadKey(secondCode)) {
        bytes[size++] = rf::tagKey;
        size += rf::putVarint(bytes + size, event.tick);
        size += rf::putVarint(bytes + size, event.key);
        size += rf::putVarint(bytes + size, event.repeats);
        size += rf::putVarint(bytes + size, event.scanCode);
        bytes[size++] = event.flags;
    } else {
        bytes[size++] = rf::tagOtherKey;
        size += rf::putVarint(bytes + size, event.tick);
        bytes[size++] =
            static_cast<unsigned char>(event.flags & (rf::keyWithAlt | rf::keyWasDown | rf::keyReleased));
    }
    putRepeat();
    put(bytes, size);
}

bool readBy(const RecordedKeys& keys, std::uint32_t code) {
    return code < 256 && (keys.bits[code / 32] >> (code % 32) & 1u) != 0;
}

// The last events of the keys this life reads and the last did not, given
// with the keys the new life reads.
void setReadKeys(const RecordedKeys& keys) {
    for (std::size_t i = 0; i < 8; ++i) readKeys[i].store(keys.bits[i], std::memory_order_relaxed);
}

void putKeysReadAnew(const RecordedKeys& keys) {
    RecordedKeys before;
    for (std::size_t i = 0; i < 8; ++i) before.bits[i] = readKeys[i].load(std::memory_order_relaxed);
    const ProducerLock lock;
    setReadKeys(keys);
    for (std::uint32_t code = 0; code < 256; ++code) {
        if (!hasLastEvent[code]) continue;
        const KeyEvent& event = lastEvents[code];
        const std::uint32_t second = keyRecordedAlsoAs(event.key, static_cast<BYTE>(event.scanCode),
                                                       (event.flags & rf::keyExtended) != 0);
        const bool readNow = readBy(keys, code) || readBy(keys, second);
        if (readNow && !readBy(before, code) && !readBy(before, second)) putKeyEvent(event);
    }
}

// --- The writer thread -------------------------------------------------------

std::uint64_t fileBytes = 0;

bool writeBlock(const unsigned char* first, std::size_t firstSize, const unsigned char* second,
                std::size_t secondSize) {
    unsigned char header[rf::blockHeaderSize];
    rf::putLittleEndian32(header, static_cast<std::uint32_t>(firstSize + secondSize));
    rf::putLittleEndian32(header + 4, rf::crc32(rf::crc32(0, first, firstSize), second, secondSize));
    const bool written = writeRecordingFile(file, header, sizeof header) &&
                         writeRecordingFile(file, first, firstSize) &&
                         (secondSize == 0 || writeRecordingFile(file, second, secondSize));
    fileBytes += sizeof header + firstSize + secondSize;
    return written;
}

void writerBody() {
    unsigned char start[rf::fileStartSize];
    std::memcpy(start, rf::magic, sizeof rf::magic);
    start[8] = static_cast<unsigned char>(rf::version & 0xFF);
    start[9] = static_cast<unsigned char>(rf::version >> 8);
    bool ok = writeRecordingFile(file, start, sizeof start);
    fileBytes = sizeof start;
    unsigned char reason = rf::endClosed;
    // Room for the end's block at the limit.
    constexpr std::uint64_t endBlockBytes = rf::blockHeaderSize + 2;
    while (ok) {
        const bool stopAsked = writerStopAsked.load(std::memory_order_acquire);
        const std::uint64_t written = ringWritten.load(std::memory_order_acquire);
        const std::uint64_t read = ringRead.load(std::memory_order_relaxed);
        if (written != read) {
            // Blocks of a bounded size: a file cut short loses at most one.
            const std::size_t size = static_cast<std::size_t>(
                written - read < rf::maxBlockBytes ? written - read : rf::maxBlockBytes);
            if (fileBytes + rf::blockHeaderSize + size + endBlockBytes > rf::maxFileBytes) {
                reason = rf::endSizeLimit;
                break;
            }
            const std::size_t at = static_cast<std::size_t>(read % ringSize);
            const std::size_t first = size < ringSize - at ? size : ringSize - at;
            ok = writeBlock(ring + at, first, ring, size - first);
            ringRead.store(read + size, std::memory_order_release);
            continue;
        }
        if (stopAsked) {
            reason = endReason.load(std::memory_order_relaxed);
            break;
        }
        napRecordingWriter();
    }
    if (!ok) reason = rf::endWriteFailed;
    if (reason != rf::endWriteFailed) {
        const unsigned char end[2] = {rf::tagEnd, reason};
        writeBlock(end, sizeof end, nullptr, 0);
    }
    closeRecordingFile(file);
    file = nullptr;
    writerEndReason.store(reason, std::memory_order_relaxed);
    writerEnded.store(true, std::memory_order_release);
}

bool writerRunning = false;  // the script's: a writer was started and not yet joined

void joinWriter(unsigned char reason, bool underLoaderLock) {
    if (!writerRunning) return;
    // A stop asked for earlier keeps the reason it was asked with.
    if (!writerStopAsked.load(std::memory_order_relaxed)) {
        endReason.store(reason, std::memory_order_relaxed);
        writerStopAsked.store(true, std::memory_order_release);
    }
    wakeRecordingWriter();
    joinRecordingWriter(underLoaderLock);
    writerRunning = false;
}

// The script stops recording: its seam is the runtime's own again, and the
// writer is asked to finish. Later key events are kept as before a life.
void stopRunning(unsigned char reason) {
    runtimeSeam = plain;
    running.store(false, std::memory_order_relaxed);
    endReason.store(reason, std::memory_order_relaxed);
    writerStopAsked.store(true, std::memory_order_release);
    wakeRecordingWriter();
}

void putBytesRecord(unsigned char tag, const char* bytes, std::size_t size, unsigned char* out,
                    std::size_t& at) {
    out[at++] = tag;
    at += rf::putVarint(out + at, size);
    std::memcpy(out + at, bytes, size);
    at += size;
}

void putTextField(const char* text, unsigned char* out, std::size_t& at) {
    const std::size_t length = std::strlen(text);
    at += rf::putVarint(out + at, length);
    std::memcpy(out + at, text, length);
    at += length;
}

// The header and the first life's mark, then the events kept from before it.
unsigned char headerRecord[rf::maxIniBytes + 1024];

bool startRecording(const RecordingLife& life) {
    file = createRecordingFile(rf::keptFiles);
    if (file == nullptr) return false;
    ringWritten.store(0, std::memory_order_relaxed);
    ringRead.store(0, std::memory_order_relaxed);
    writerStopAsked.store(false, std::memory_order_relaxed);
    writerEnded.store(false, std::memory_order_relaxed);
    endReason.store(rf::endClosed, std::memory_order_relaxed);
    lastTick = 0;

    char program[260];
    char programVersion[64];
    describeRecordingHost(program, sizeof program, programVersion, sizeof programVersion);
    std::size_t at = 0;
    headerRecord[at++] = rf::tagHeader;
    putTextField(VALTRANE_PRODUCT_VERSION, headerRecord, at);
    putTextField(program, headerRecord, at);
    putTextField(programVersion, headerRecord, at);
    at += rf::putVarint(headerRecord + at, life.iniSize);
    std::memcpy(headerRecord + at, life.ini, life.iniSize);
    at += life.iniSize;
    {
        const ProducerLock lock;
        resetEncoder();
        for (bool& has : hasLastEvent) has = false;
        put(headerRecord, at);
        for (std::size_t i = 0; i < earlyEventCount; ++i) {
            putKeyEvent(earlyEvents[(earlyEventFirst + i) % keptEarlyEvents]);
        }
        earlyEventCount = 0;
    }
    if (!startRecordingWriter(writerBody)) {
        closeRecordingFile(file);
        file = nullptr;
        return false;
    }
    writerRunning = true;
    return true;
}

}  // namespace

void beginRecordingLife(const RecordingLife& life, RecordingStopTeller tell) {
    teller = tell;
    plain = plainRuntimeSeam();
    const bool wasRunning = running.load(std::memory_order_relaxed);
    if (wasRunning && life.record) putKeysReadAnew(life.keys);
    setReadKeys(life.keys);
    const bool record = life.record && !life.iniTooLong && life.ini != nullptr;
    if (!record) {
        if (wasRunning) stopRunning(rf::endClosed);
        joinWriter(rf::endClosed, false);
        runtimeSeam = plain;
        const ProducerLock lock;
        earlyEventCount = 0;
        if (life.record && life.iniTooLong) tellOnce(RecordingStop::iniTooLong);
        return;
    }
    if (!wasRunning) {
        // A recording that stopped early is finished before the next begins.
        joinWriter(rf::endClosed, false);
        if (!startRecording(life)) {
            runtimeSeam = plain;
            tellOnce(RecordingStop::cannotCreate);
            return;
        }
    }
    std::size_t at = 0;
    putBytesRecord(rf::tagLife, life.ini, life.iniSize, headerRecord, at);
    {
        const ProducerLock lock;
        putRepeat();
        put(headerRecord, at);
    }
    runtimeSeam = recordingSeam();
    running.store(true, std::memory_order_relaxed);
}

void endRecordingAtDetach(bool processExiting) {
    running.store(false, std::memory_order_relaxed);
    runtimeSeam = plainRuntimeSeam();
    if (processExiting) {
        // The writer thread was ended with the process's other threads; what
        // it had written stands.
        writerRunning = false;
        return;
    }
    parkRecordingWriterWhenDone();
    joinWriter(rf::endClosed, true);
    const ProducerLock lock;
    earlyEventCount = 0;
    told = false;
}

void recordedKeyboardEvent(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended, BOOL altDown,
                           BOOL wasDown, BOOL released) {
    {
        const KeyEvent event{
            static_cast<std::uint32_t>(GetTickCount()), static_cast<std::uint32_t>(key), repeats, scanCode,
            static_cast<unsigned char>(
                (isExtended != 0 ? rf::keyExtended : 0) | (altDown != 0 ? rf::keyWithAlt : 0) |
                (wasDown != 0 ? rf::keyWasDown : 0) | (released != 0 ? rf::keyReleased : 0))};
        const ProducerLock lock;
        if (running.load(std::memory_order_relaxed)) {
            putKeyEvent(event);
            if (event.key < 256) {
                lastEvents[event.key] = event;
                hasLastEvent[event.key] = true;
            }
        } else {
            // A ring: the oldest goes when it is full.
            earlyEvents[(earlyEventFirst + earlyEventCount) % keptEarlyEvents] = event;
            if (earlyEventCount < keptEarlyEvents) {
                ++earlyEventCount;
            } else {
                earlyEventFirst = (earlyEventFirst + 1) % keptEarlyEvents;
            }
        }
    }
    onKeyboardEvent(key, repeats, scanCode, isExtended, altDown, wasDown, released);
}

bool recordingRunning() { return running.load(std::memory_order_relaxed); }
