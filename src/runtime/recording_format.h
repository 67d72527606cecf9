// The recording file (.vrec): what the plugin read from outside, in order, so
// that a simulator can answer the same calls again. Written by the plugin's
// recorder (recording.h), read by valtrane-sim's reader; this header is the
// one description both follow.
//
// The file: the 8-byte magic, the format version (2 bytes, little-endian),
// then blocks. A block is its payload's length and CRC-32 (4 bytes each,
// little-endian) and the payload, at most maxBlockBytes: the records, one
// after another, a record running on from one block into the next. A file
// cut short (the game crashed) ends inside a block; every whole record in
// the blocks before it still reads. The first record is the header; the
// last, in a file that was closed, is the end with its reason. A key event
// stands where it came among the script's items (mostly between a wait and
// the next frame's first item).
//
// Records are a tag byte and fields. Numbers are unsigned LEB128 varints
// ("v"), a signed difference zigzag-coded first; texts and byte strings are a
// varint length and the bytes.
//   header     'H' v-text Valtrane version, v-text game program, v-text its
//              file version, v-bytes Valtrane.ini as read (all of it)
//   life       'L' v-bytes Valtrane.ini as this life read it
//   key        'K' v tick, v key, v repeats, v scan code, byte flags
//   other key  'O' v tick, byte flags (a key the plugin does not read: no code)
//   script items, in the order the script made them:
//   wait       'W' v milliseconds
//   tick       'T' v zigzag(answer - the script's previous tick answer)
//   key state  'A' v key, v answer (16 bits)
//   random     'D' v answer: a draw of the C runtime's rand()
//   native     'N' 8 bytes hash, byte argument count, the arguments, the
//              result, then each address argument's variable after the call
//   repeat     'R' v skip, v count: the next count script items are the
//              previous frame's items (the same bytes) that follow, after
//              skip of them are passed over. The previous frame is read in
//              order: a script item written out in full moves nothing on,
//              a repeat moves on by skip + count. A frame ends after its
//              wait, and the next starts at the previous one's first item.
//   end        'E' byte reason
// A native's argument is a kind byte and its value: a value (v, the 64-bit
// slot), a text (v length + 1, 0 for a null pointer, then what the pointer
// pointed at up to its NUL, at most maxTextBytes), or the address of a 32-bit
// variable (v, its value before the call). Its result is a kind byte and its
// value: none (not read), a value (v, the low 32 bits), a text (as an
// argument's) or a vector (24 bytes, as the game wrote them).
// No record holds an address, a path or a pointer: a recording made on one
// machine replays on another.
#pragma once

#include <cstddef>
#include <cstdint>

namespace recording_format {

inline constexpr unsigned char magic[8] = {0x89, 'V', 'R', 'E', 'C', '\r', '\n', 0x1a};
inline constexpr std::uint16_t version = 1;
inline constexpr std::size_t fileStartSize = sizeof magic + 2;
inline constexpr std::size_t blockHeaderSize = 8;
inline constexpr std::size_t maxBlockBytes = 4 * 1024;
// A file stops here, the end record saying so.
inline constexpr std::uint64_t maxFileBytes = 64u * 1024u * 1024u;
// The most files the recordings folder keeps, the new one included.
inline constexpr int keptFiles = 10;
// Longer texts are kept to this many bytes (their length is all that
// differs), so one record fits the recorder's buffers.
inline constexpr std::size_t maxTextBytes = 1024;
// The longest Valtrane.ini a recording takes.
inline constexpr std::size_t maxIniBytes = 64 * 1024;

enum Tag : unsigned char {
    tagHeader = 'H',
    tagLife = 'L',
    tagKey = 'K',
    tagOtherKey = 'O',
    tagWait = 'W',
    tagTick = 'T',
    tagKeyState = 'A',
    tagRandom = 'D',
    tagNative = 'N',
    tagRepeat = 'R',
    tagEnd = 'E',
};

enum ArgumentKind : unsigned char { argumentValue = 0, argumentText = 1, argumentAddress = 2 };
enum ResultKind : unsigned char { resultNone = 0, resultValue = 1, resultText = 2, resultVector = 3 };
inline constexpr std::size_t vectorResultBytes = 24;

// The flags byte of a key event.
enum KeyFlag : unsigned char { keyExtended = 1, keyWithAlt = 2, keyWasDown = 4, keyReleased = 8 };

enum EndReason : unsigned char {
    endClosed = 0,       // the recording was ended: the library unloaded, or a life switched it off
    endBufferFull = 1,   // the disk fell behind and the buffer filled: incomplete
    endWriteFailed = 2,  // a write failed: incomplete (this record itself may be missing)
    endSizeLimit = 3,    // the file reached maxFileBytes
};

inline std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}
inline std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// Writes value at out (at most 10 bytes); returns the bytes written.
inline std::size_t putVarint(unsigned char* out, std::uint64_t value) {
    std::size_t n = 0;
    while (value >= 0x80) {
        out[n++] = static_cast<unsigned char>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<unsigned char>(value);
    return n;
}

inline void putLittleEndian32(unsigned char* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

inline std::uint32_t getLittleEndian32(const unsigned char* in) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return value;
}

// CRC-32 (the polynomial of zip and PNG), continued from crc over more bytes:
// start with 0.
inline std::uint32_t crc32(std::uint32_t crc, const unsigned char* data, std::size_t size) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace recording_format
