// A runtime with the simulated game answering its natives: plugin code run on
// the script (runOnScript) meets the game's world, and tests may also hand the
// game a call directly, as the runtime would.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "sim/game/game.h"
#include "tests/support/plugin_fixture.h"

namespace testing_support {

inline std::uint64_t textSlot(const char* text) { return reinterpret_cast<std::uintptr_t>(text); }

inline std::uint64_t floatSlot(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The first 4 bytes of a result area as the plugin reads them.
inline std::uint32_t resultLow(const sim::NativeCall& call) {
    return static_cast<std::uint32_t>(call.result[0]);
}

class GameTest : public RuntimeTest {
protected:
    // Gives the game one call, as the runtime hands it over, and returns it
    // with the game's answer.
    sim::NativeCall callGame(std::uint64_t hash, std::initializer_list<std::uint64_t> slots) {
        sim::NativeCall call;
        call.hash = hash;
        for (const std::uint64_t slot : slots) call.slots[call.slotCount++] = slot;
        game.answer(call);
        return call;
    }

    // The faults so far, which the test expects; they no longer fail it.
    std::vector<std::string> takeFaults() {
        std::vector<std::string> faults = runtime.faults();
        runtime.clearFaults();
        return faults;
    }

    // The events since the last call, each as "kind name=value name=value".
    std::vector<std::string> newEvents() {
        std::vector<std::string> lines;
        const auto& events = game.events();
        for (; eventsSeen_ < events.size(); ++eventsSeen_) {
            std::string line = events[eventsSeen_].kind;
            for (const auto& [name, value] : events[eventsSeen_].fields) line += " " + name + "=" + value;
            lines.push_back(line);
        }
        return lines;
    }

    sim::Game game{runtime};

private:
    std::size_t eventsSeen_ = 0;
};

}  // namespace testing_support
