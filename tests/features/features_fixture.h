// Runs the vehicle features and actions on the simulated game and reads back
// the natives they issued.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "features/vehicle_actions.h"
#include "features/vehicle_features.h"
#include "runtime/keyboard.h"
#include "state/plugin_state.h"
#include "runtime/runtime.h"
#include "natives/hashes.h"
#include "tests/support/game_fixture.h"

namespace testing_support {

namespace nh = nativeHashes;

// A native as issued: its hash and slots.
struct Issued {
    std::uint64_t hash;
    std::vector<std::uint64_t> slots;
    bool operator==(const Issued& other) const { return hash == other.hash && slots == other.slots; }
};

inline void PrintTo(const Issued& issued, std::ostream* os) {
    const char* name = sim::Game::nativeName(issued.hash);
    *os << (name[0] != '\0' ? name : "?") << "(";
    for (std::size_t i = 0; i < issued.slots.size(); ++i) {
        *os << (i ? ", " : "") << "0x" << std::hex << issued.slots[i] << std::dec;
    }
    *os << ")";
}

class FeaturesTest : public GameTest {
protected:
    FeaturesTest() {
        pluginState.settingsLoaded = true;  // no file in these tests
        ::keyboardHandlerRegister(onKeyboardEvent);
    }

    // One frame of the per-frame pass; returns what it issued.
    std::vector<Issued> featureFrame() {
        runtime.calls().clear();
        runOnScript([] { updateVehicleFeatures(); });
        return issued();
    }

    std::vector<Issued> issued() {
        std::vector<Issued> result;
        for (const sim::NativeCall& call : runtime.calls()) {
            result.push_back(
                {call.hash, std::vector<std::uint64_t>(call.slots, call.slots + call.slotCount)});
        }
        return result;
    }

    std::vector<std::uint64_t> issuedHashes() {
        std::vector<std::uint64_t> result;
        for (const sim::NativeCall& call : runtime.calls()) result.push_back(call.hash);
        return result;
    }

    static std::uint64_t handle(std::int32_t value) { return static_cast<std::uint32_t>(value); }

    std::int32_t ped() { return game.player().handle; }

    // The three queries every pass starts with.
    std::vector<Issued> queries(std::int32_t /*vehicleInUse*/) {
        return {{nh::playerPedId, {}},
                {nh::vehiclePedIsUsing, {handle(ped())}},
                {nh::isPedInAnyVehicle, {handle(ped()), 1}}};
    }

    // The damage settings the pass sends with drift mode on.
    static std::vector<Issued> damageSet(std::int32_t vehicle, bool god) {
        const std::uint64_t v = handle(vehicle);
        const std::uint64_t on = god ? 1 : 0;
        const std::uint64_t off = god ? 0 : 1;
        return {{nh::setEntityInvincible, {v, on, 0}},
                {nh::setEntityProofs, {v, on, on, on, on, on, on, on, on}},
                {nh::setVehicleTyresCanBurst, {v, off}},
                {nh::setVehicleWheelsCanBreak, {v, off}},
                {nh::setVehicleCanBeVisiblyDamaged, {v, off}}};
    }

    static std::vector<Issued> concat(std::vector<Issued> a, const std::vector<Issued>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    void pressKey(std::uint32_t key) { runtime.sendKeyEvent(key, false); }
    void releaseKey(std::uint32_t key) { runtime.sendKeyEvent(key, true); }
};

}  // namespace testing_support
