// Test fixtures over the simulated runtime. Each test starts from a freshly
// loaded plugin: its global state and key table as the static initialisers
// leave them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runtime/keyboard.h"
#include "state/plugin_state.h"
#include "runtime/runtime.h"
#include "sim/host/sim_runtime.h"

namespace testing_support {

// Runs test code as the plugin's script: the body runs on the script context
// in the next frame and may wait on frames itself (scriptWait) like plugin
// code does.
void setScriptBody(std::function<void()> body);
void scriptBodyRunner();

// The text behind a text slot (an address the plugin pushed).
inline std::string slotText(std::uint64_t slot) {
    return slot == 0 ? std::string() : std::string(reinterpret_cast<const char*>(slot));
}

inline float slotFloat(std::uint64_t slot) {
    const auto bits = static_cast<std::uint32_t>(slot);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A runtime whose natives all answer zeros unless the test installs its own
// responder; every call is logged.
class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        resetToFreshLoad();
        runtime.setResponder([](sim::NativeCall&) {});
    }
    ~RuntimeTest() override { EXPECT_TRUE(runtime.faults().empty()) << faultText(); }

    // Runs body on the script context; returns when the body has run to its
    // end or to its first wait (further frames continue it).
    void runOnScript(std::function<void()> body) {
        if (runtime.script() == nullptr) {
            // Register as the plugin would, but with the body runner as script.
            scriptRegisterForTest();
        }
        setScriptBody(std::move(body));
        runtime.runFrame();
    }

    std::vector<std::uint64_t> hashes() const {
        std::vector<std::uint64_t> result;
        for (const auto& call : runtime.calls()) result.push_back(call.hash);
        return result;
    }

    std::string faultText() const {
        std::string text;
        for (const auto& fault : runtime.faults()) text += fault + "\n";
        return text;
    }

    sim::Runtime runtime;

private:
    void scriptRegisterForTest();
};

}  // namespace testing_support
