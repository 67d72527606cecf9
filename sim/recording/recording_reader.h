// Reads a recording (.vrec, src/runtime/recording_format.h) event by event:
// what valtrane-sim replay answers the plugin from and checks it against. A
// file it cannot read (not a recording, a format version it does not know, a
// damaged block or record) is refused whole with a one-line message; a file
// cut short (the game crashed or was killed) reads up to its last whole
// block, and says so.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct RecordedArgument {
    std::uint8_t kind = 0;  // recording_format::ArgumentKind
    std::uint64_t value = 0;
    bool null = false;  // a text argument's null pointer
    std::string text;
    std::uint32_t before = 0;  // an address argument's variable, before and after the call
    std::uint32_t after = 0;
};

struct RecordedEvent {
    enum class Kind { life, key, otherKey, wait, tick, keyState, random, native, end };
    Kind kind = Kind::end;
    std::string ini;  // life
    // key, otherKey (an other key has no code: key and scanCode are 0)
    std::uint32_t tick = 0;
    std::uint32_t key = 0;
    std::uint32_t repeats = 0;
    std::uint32_t scanCode = 0;
    std::uint8_t flags = 0;
    std::uint32_t value = 0;  // wait: milliseconds; tick, keyState, random: the answer
    // native
    std::uint64_t hash = 0;
    std::vector<RecordedArgument> arguments;
    std::uint8_t resultKind = 0;  // recording_format::ResultKind
    std::uint32_t resultValue = 0;
    bool resultNull = false;
    std::string resultText;  // a text result, or a vector's 24 bytes
    std::uint8_t endReason = 0;
};

struct RecordingHeader {
    std::uint16_t formatVersion = 0;
    std::string valtraneVersion;
    std::string program;
    std::string programVersion;
    std::string ini;
};

class RecordingReader {
public:
    // Takes the file's bytes. False, with a one-line message, when they are
    // no recording it can read; a cut file is read up to its last whole block.
    bool open(std::string bytes, std::string& error);
    bool openFile(const std::string& path, std::string& error);

    const RecordingHeader& header() const { return header_; }
    // The file ends inside a block, or without its end record.
    bool cut() const { return cut_; }
    // Where the cut is: the bytes of whole blocks that were read.
    std::uint64_t wholeBytes() const { return wholeBytes_; }
    // What the end record says (recording_format::EndReason); closed when cut.
    std::uint8_t endReason() const { return endReason_; }

    // The events in order, from the first after the header; false after the
    // last (the end record, or the last whole record before a cut).
    bool next(RecordedEvent& event);
    // Back to the first event.
    void rewind();

private:
    bool readRecord(RecordedEvent& event, std::string& error);
    bool decodeItem(std::size_t at, std::size_t& end, RecordedEvent& event, std::string& error);

    std::string payload_;
    std::size_t firstEvent_ = 0;
    RecordingHeader header_;
    bool cut_ = false;
    std::uint64_t wholeBytes_ = 0;
    std::uint8_t endReason_ = 0;

    // The decoder's state (rewind resets it).
    std::size_t at_ = 0;
    std::uint32_t lastTick_ = 0;
    std::uint64_t repeating_ = 0;
    std::size_t previousAt_ = 0;  // the previous frame's item a repeat goes on from
    std::vector<std::pair<std::size_t, std::size_t>> previousFrame_;  // each item's bytes in payload_
    std::vector<std::pair<std::size_t, std::size_t>> currentFrame_;
    bool ended_ = false;
};

}  // namespace sim
