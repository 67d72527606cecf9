#include "tests/fuzz/scenario_input.h"

namespace scenario_input {

const char* const models[] = {"SULTAN", "ADDER", "BLISTA", "PANTO", "FUTO", "KURUMA"};
const std::size_t modelCount = sizeof models / sizeof models[0];

namespace {

constexpr std::uint32_t noIni = 0x8000;
constexpr std::uint32_t maxScreenSide = 16384;
constexpr std::uint8_t wideKey = 255;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return at_ >= size_; }
    std::uint32_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t two() {
        const std::uint32_t low = byte();
        return low | byte() << 8;
    }
    std::uint32_t four() {
        const std::uint32_t low = two();
        return low | two() << 16;
    }
    std::string text(std::size_t length) {
        const std::size_t available = at_ < size_ ? size_ - at_ : 0;
        if (length > available) length = available;
        std::string result(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return result;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class Writer {
public:
    void byte(std::uint32_t value) { bytes_ += static_cast<char>(value & 0xFF); }
    void two(std::uint32_t value) {
        byte(value);
        byte(value >> 8);
    }
    void four(std::uint32_t value) {
        two(value);
        two(value >> 16);
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

std::uint32_t readKey(Reader& in) {
    const std::uint32_t first = in.byte();
    return first == wideKey ? in.four() : first;
}

void writeKey(Writer& out, std::uint32_t key) {
    if (key < wideKey) {
        out.byte(key);
    } else {
        out.byte(wideKey);
        out.four(key);
    }
}

}  // namespace

Input decode(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    Input input;
    const std::uint32_t iniSize = in.two();
    input.hasIni = iniSize < noIni;
    if (input.hasIni) input.ini = in.text(iniSize);
    while (!in.atEnd()) {
        Action action;
        action.kind = static_cast<Kind>(in.byte() % kindCount);
        switch (action.kind) {
            case Kind::press:
            case Kind::repeat:
            case Kind::release:
                action.key = readKey(in);
                break;
            case Kind::frames:
                action.count = in.byte() + 1;
                action.frameMs = in.byte() % 100 + 1;
                break;
            case Kind::wrapClock:
                action.tick = 0xFFFFFFFFu - in.two();
                break;
            case Kind::enterVehicle:
                action.model = in.byte() % modelCount;
                action.number = in.byte() % (maxEnteringFrames + 1);
                break;
            case Kind::leaveVehicle:
            case Kind::damage:
                break;
            case Kind::vehicleLimit:
                action.number = in.byte();
                break;
            case Kind::modelLoadFrames:
                action.number = in.byte() % (maxModelLoadFrames + 1);
                break;
            case Kind::missingModel:
            case Kind::modelNeverLoads:
            case Kind::dropModel:
                action.model = in.byte() % modelCount;
                break;
            case Kind::screen:
                action.number = in.two() % maxScreenSide + 1;
                action.height = in.two() % maxScreenSide + 1;
                break;
            case Kind::padPress:
            case Kind::padRelease:
                action.button = in.byte() % padButtonCount;
                break;
            case Kind::gameState:
                action.change = in.byte() % gameStateChangeCount;
                break;
            case Kind::engineHealth:
                action.health = static_cast<std::int32_t>(in.two() % 5001) - 4000;
                break;
            case Kind::reload:
                action.reload = in.byte() % reloadKindCount;
                break;
            case Kind::feed:
                action.feedPaused = in.byte() % 2 == 0;
                break;
            case Kind::tap:
                action.key = readKey(in);
                action.tapFrames = in.byte() % (maxTapFrames + 1);
                break;
            case Kind::padTap:
                action.button = in.byte() % padButtonCount;
                action.tapFrames = in.byte() % (maxTapFrames + 1);
                break;
            case Kind::focus:
                action.focused = in.byte() % 2 == 1;
                break;
        }
        input.actions.push_back(action);
    }
    return input;
}

std::string encode(const Input& input) {
    Writer out;
    if (input.hasIni) {
        const std::size_t length = input.ini.size() < noIni ? input.ini.size() : noIni - 1;
        out.two(static_cast<std::uint32_t>(length));
        out.bytes() += input.ini.substr(0, length);
    } else {
        out.two(noIni);
    }
    for (const Action& action : input.actions) {
        out.byte(static_cast<std::uint32_t>(action.kind));
        switch (action.kind) {
            case Kind::press:
            case Kind::repeat:
            case Kind::release:
                writeKey(out, action.key);
                break;
            case Kind::frames:
                out.byte(action.count - 1);
                out.byte(action.frameMs - 1);
                break;
            case Kind::wrapClock:
                out.two(0xFFFFFFFFu - action.tick);
                break;
            case Kind::enterVehicle:
                out.byte(action.model);
                out.byte(action.number);
                break;
            case Kind::leaveVehicle:
            case Kind::damage:
                break;
            case Kind::vehicleLimit:
            case Kind::modelLoadFrames:
                out.byte(action.number);
                break;
            case Kind::missingModel:
            case Kind::modelNeverLoads:
            case Kind::dropModel:
                out.byte(action.model);
                break;
            case Kind::screen:
                out.two(action.number - 1);
                out.two(action.height - 1);
                break;
            case Kind::padPress:
            case Kind::padRelease:
                out.byte(action.button);
                break;
            case Kind::gameState:
                out.byte(action.change);
                break;
            case Kind::engineHealth:
                out.two(static_cast<std::uint32_t>(action.health + 4000));
                break;
            case Kind::reload:
                out.byte(action.reload);
                break;
            case Kind::feed:
                out.byte(action.feedPaused ? 0 : 1);
                break;
            case Kind::tap:
                writeKey(out, action.key);
                out.byte(action.tapFrames);
                break;
            case Kind::padTap:
                out.byte(action.button);
                out.byte(action.tapFrames);
                break;
            case Kind::focus:
                out.byte(action.focused ? 1 : 0);
                break;
        }
    }
    return out.bytes();
}

}  // namespace scenario_input
