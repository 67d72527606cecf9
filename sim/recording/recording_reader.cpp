#include "sim/recording/recording_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "src/runtime/recording_format.h"

namespace sim {

namespace rf = recording_format;

namespace {

// A cursor over the payload that never reads past its end.
struct Cursor {
    const std::string& bytes;
    std::size_t at;
    std::size_t end;

    bool byte(std::uint8_t& out) {
        if (at >= end) return false;
        out = static_cast<std::uint8_t>(bytes[at++]);
        return true;
    }
    bool varint(std::uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!byte(b)) return false;
            if (shift == 63 && (b & 0x7E) != 0) return false;
            out |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    bool varint32(std::uint32_t& out) {
        std::uint64_t value = 0;
        if (!varint(value) || value > 0xFFFFFFFFu) return false;
        out = static_cast<std::uint32_t>(value);
        return true;
    }
    bool bytesOf(std::size_t length, std::string& out) {
        if (length > end - at) return false;
        out.assign(bytes, at, length);
        at += length;
        return true;
    }
    bool text(std::string& out) {
        std::uint64_t length = 0;
        return varint(length) && length <= end - at && bytesOf(static_cast<std::size_t>(length), out);
    }
    // A text that may be a null pointer: its length + 1, 0 for null.
    bool nullableText(std::string& out, bool& null) {
        std::uint64_t lengthPlusOne = 0;
        if (!varint(lengthPlusOne)) return false;
        null = lengthPlusOne == 0;
        if (null) {
            out.clear();
            return true;
        }
        return lengthPlusOne - 1 <= rf::maxTextBytes &&
               bytesOf(static_cast<std::size_t>(lengthPlusOne - 1), out);
    }
};

std::string at(std::size_t offset) { return " at byte " + std::to_string(offset) + " of the records"; }

}  // namespace

bool RecordingReader::openFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    if (!open(std::move(bytes), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool RecordingReader::open(std::string bytes, std::string& error) {
    payload_.clear();
    header_ = RecordingHeader{};
    cut_ = false;
    endReason_ = rf::endClosed;
    if (bytes.size() < sizeof rf::magic || std::memcmp(bytes.data(), rf::magic, sizeof rf::magic) != 0) {
        error = "not a Valtrane recording (no .vrec signature)";
        return false;
    }
    if (bytes.size() < rf::fileStartSize) {
        error = "cut short before its format version";
        return false;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    header_.formatVersion = static_cast<std::uint16_t>(data[8] | (data[9] << 8));
    if (header_.formatVersion != rf::version) {
        error = "format version " + std::to_string(header_.formatVersion) +
                ", and this valtrane-sim reads version " + std::to_string(rf::version) + " only";
        return false;
    }
    std::size_t offset = rf::fileStartSize;
    while (offset < bytes.size()) {
        if (bytes.size() - offset < rf::blockHeaderSize) {
            cut_ = true;
            break;
        }
        const std::uint32_t length = rf::getLittleEndian32(data + offset);
        const std::uint32_t crc = rf::getLittleEndian32(data + offset + 4);
        if (length > bytes.size() - offset - rf::blockHeaderSize) {
            cut_ = true;
            break;
        }
        const unsigned char* block = data + offset + rf::blockHeaderSize;
        if (rf::crc32(0, block, length) != crc) {
            error = "damaged: the block at byte " + std::to_string(offset) + " fails its checksum";
            return false;
        }
        payload_.append(reinterpret_cast<const char*>(block), length);
        offset += rf::blockHeaderSize + length;
    }
    wholeBytes_ = offset;

    Cursor cursor{payload_, 0, payload_.size()};
    std::uint8_t tag = 0;
    if (!cursor.byte(tag) || tag != rf::tagHeader || !cursor.text(header_.valtraneVersion) ||
        !cursor.text(header_.program) || !cursor.text(header_.programVersion) || !cursor.text(header_.ini)) {
        error = payload_.empty() ? "cut short before its header" : "damaged: no readable header";
        return false;
    }
    firstEvent_ = cursor.at;
    // Every record is read once before the first is replayed: a damaged one
    // refuses the file rather than stopping a replay half-way.
    rewind();
    RecordedEvent event;
    std::string problem;
    while (!ended_ && at_ < payload_.size()) {
        const std::size_t recordAt = at_;
        if (!readRecord(event, problem)) {
            // Blocks end anywhere in a record: in a cut file the last whole
            // block may end inside one, which the cut took the rest of.
            if (cut_) {
                payload_.resize(recordAt);
                break;
            }
            error = "damaged: " + problem;
            return false;
        }
        if (event.kind == RecordedEvent::Kind::end) endReason_ = event.endReason;
    }
    if (!ended_) cut_ = true;
    rewind();
    return true;
}

void RecordingReader::rewind() {
    at_ = firstEvent_;
    lastTick_ = 0;
    repeating_ = 0;
    previousAt_ = 0;
    previousFrame_.clear();
    currentFrame_.clear();
    ended_ = false;
}

bool RecordingReader::next(RecordedEvent& event) {
    if (ended_ || (repeating_ == 0 && at_ >= payload_.size())) return false;
    std::string problem;
    // The file was read through once at open: a record cannot fail here.
    if (!readRecord(event, problem)) {
        ended_ = true;
        return false;
    }
    return true;
}

// One event: the next item of a repeat, or the next record.
bool RecordingReader::readRecord(RecordedEvent& event, std::string& error) {
    std::pair<std::size_t, std::size_t> item;
    if (repeating_ > 0) {
        // An item of a repeat, decoded from its bytes where they first stood.
        item = previousFrame_[previousAt_++];
        --repeating_;
        std::size_t end = 0;
        if (!decodeItem(item.first, end, event, error)) return false;
    } else {
        Cursor cursor{payload_, at_, payload_.size()};
        std::uint8_t tag = 0;
        if (!cursor.byte(tag)) {
            error = "a record cut" + at(at_);
            return false;
        }
        switch (tag) {
            case rf::tagLife: {
                event = RecordedEvent{};
                event.kind = RecordedEvent::Kind::life;
                if (!cursor.text(event.ini)) {
                    error = "a life's Valtrane.ini cut" + at(at_);
                    return false;
                }
                at_ = cursor.at;
                return true;
            }
            case rf::tagKey:
            case rf::tagOtherKey: {
                event = RecordedEvent{};
                event.kind = tag == rf::tagKey ? RecordedEvent::Kind::key : RecordedEvent::Kind::otherKey;
                bool ok = cursor.varint32(event.tick);
                if (ok && tag == rf::tagKey) {
                    ok = cursor.varint32(event.key) && cursor.varint32(event.repeats) &&
                         cursor.varint32(event.scanCode) && event.repeats <= 0xFFFF && event.scanCode <= 0xFF;
                }
                ok = ok && cursor.byte(event.flags) && event.flags < 16;
                if (!ok) {
                    error = "an unreadable key event" + at(at_);
                    return false;
                }
                at_ = cursor.at;
                return true;
            }
            case rf::tagEnd: {
                event = RecordedEvent{};
                event.kind = RecordedEvent::Kind::end;
                if (!cursor.byte(event.endReason) || event.endReason > rf::endSizeLimit) {
                    error = "an unreadable end" + at(at_);
                    return false;
                }
                at_ = cursor.at;
                ended_ = true;
                return true;
            }
            case rf::tagRepeat: {
                std::uint64_t skip = 0;
                std::uint64_t count = 0;
                // A repeat stays within the previous frame: a frame's records
                // go out at its wait.
                const std::size_t left = previousFrame_.size() - previousAt_;
                if (!cursor.varint(skip) || !cursor.varint(count) || count == 0 || skip > left ||
                    count > left - skip) {
                    error = "a repeat of items the previous frame does not have" + at(at_);
                    return false;
                }
                at_ = cursor.at;
                previousAt_ += static_cast<std::size_t>(skip);
                repeating_ = count;
                return readRecord(event, error);
            }
            case rf::tagWait:
            case rf::tagTick:
            case rf::tagKeyState:
            case rf::tagRandom:
            case rf::tagNative: {
                std::size_t end = 0;
                if (!decodeItem(at_, end, event, error)) return false;
                item = {at_, end - at_};
                at_ = end;
                break;
            }
            default:
                error = "an unknown record " + std::to_string(tag) + at(at_);
                return false;
        }
    }
    currentFrame_.push_back(item);
    if (event.kind == RecordedEvent::Kind::wait) {
        // The frame ends with its wait.
        previousFrame_.swap(currentFrame_);
        currentFrame_.clear();
        previousAt_ = 0;
    }
    return true;
}

bool RecordingReader::decodeItem(std::size_t itemAt, std::size_t& itemEnd, RecordedEvent& event,
                                 std::string& error) {
    Cursor cursor{payload_, itemAt, payload_.size()};
    std::uint8_t tag = 0;
    cursor.byte(tag);
    event = RecordedEvent{};
    bool ok = true;
    switch (tag) {
        case rf::tagWait:
            event.kind = RecordedEvent::Kind::wait;
            ok = cursor.varint32(event.value);
            break;
        case rf::tagTick: {
            event.kind = RecordedEvent::Kind::tick;
            std::uint64_t change = 0;
            ok = cursor.varint(change);
            lastTick_ =
                static_cast<std::uint32_t>(lastTick_ + static_cast<std::uint64_t>(rf::unzigzag(change)));
            event.value = lastTick_;
            break;
        }
        case rf::tagKeyState:
            event.kind = RecordedEvent::Kind::keyState;
            ok = cursor.varint32(event.key) && cursor.varint32(event.value) && event.value <= 0xFFFF;
            break;
        case rf::tagRandom:
            event.kind = RecordedEvent::Kind::random;
            ok = cursor.varint32(event.value);
            break;
        case rf::tagNative: {
            event.kind = RecordedEvent::Kind::native;
            std::string hash;
            std::uint8_t count = 0;
            ok = cursor.bytesOf(8, hash) && cursor.byte(count);
            for (int i = 0; ok && i < 8; ++i) {
                event.hash |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(hash[i])) << (8 * i);
            }
            for (std::uint8_t i = 0; ok && i < count; ++i) {
                RecordedArgument argument;
                ok = cursor.byte(argument.kind);
                if (!ok) break;
                if (argument.kind == rf::argumentValue) {
                    ok = cursor.varint(argument.value);
                } else if (argument.kind == rf::argumentText) {
                    ok = cursor.nullableText(argument.text, argument.null);
                } else if (argument.kind == rf::argumentAddress) {
                    ok = cursor.varint32(argument.before);
                } else {
                    ok = false;
                }
                event.arguments.push_back(std::move(argument));
            }
            ok = ok && cursor.byte(event.resultKind);
            if (ok && event.resultKind == rf::resultValue) {
                ok = cursor.varint32(event.resultValue);
            } else if (ok && event.resultKind == rf::resultText) {
                ok = cursor.nullableText(event.resultText, event.resultNull);
            } else if (ok && event.resultKind == rf::resultVector) {
                ok = cursor.bytesOf(rf::vectorResultBytes, event.resultText);
            } else if (ok && event.resultKind != rf::resultNone) {
                ok = false;
            }
            for (RecordedArgument& argument : event.arguments) {
                if (ok && argument.kind == rf::argumentAddress) ok = cursor.varint32(argument.after);
            }
            break;
        }
        default:
            ok = false;
    }
    if (!ok) {
        error = "an unreadable call" + at(itemAt);
        return false;
    }
    itemEnd = cursor.at;
    return true;
}

}  // namespace sim
