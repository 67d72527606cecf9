// The pairs of inputs that cannot share a key or a pad button, worked out from
// how the menu reads them (menu_inputs.h). The open menu acts on the first
// action held or freshly pressed, in the order of MenuAction, so of two menu inputs of
// different actions the later one never acts. The open key and the pad's
// chord are read apart: the open key, on a menu key, closes the menu as it is
// let go (on a back key, opens it again); a drift key on the open key opens the
// menu as it is let go. On the pad, the chord's hold button is still held when
// the menu opens, so on select or back it acts at once; on up or down it only
// moves, and the press button, on any menu button, acts only while the hold
// button is held: those are no clash. The drift is read only in the frames of
// the closed menu, where only the open key and the chord are read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "settings/menu_inputs.h"
#include "settings/settings_values.h"

struct InputClash {
    std::int32_t Settings::*first;   // the input that acts; nullptr: Backspace
    std::int32_t Settings::*second;  // the input it cuts off; nullptr: Backspace
    const char* outcome;             // what the player finds; nullptr: the second never acts
};

namespace input_clash_detail {

constexpr bool actsFirst(const MenuInput& a, const MenuInput& b) {
    return static_cast<std::uint8_t>(a.action) < static_cast<std::uint8_t>(b.action);
}

// Every pair, in this order: the menu's keys among themselves; the open key
// against each menu key, then against the drift key; the menu's pad buttons
// among themselves; the chord against the menu's pad buttons and the drift
// button. count alone when out is null.
constexpr std::size_t collect(InputClash* out) {
    std::size_t n = 0;
    const auto add = [&](std::int32_t Settings::*first, std::int32_t Settings::*second, const char* outcome) {
        if (out != nullptr) out[n] = InputClash{first, second, outcome};
        ++n;
    };
    for (std::size_t i = 0; i < menuInputCount; ++i) {
        for (std::size_t j = i + 1; j < menuInputCount; ++j) {
            const MenuInput& a = menuInputs[i];
            const MenuInput& b = menuInputs[j];
            if (a.action == b.action) continue;
            if (actsFirst(b, a)) {
                add(b.key, a.key, nullptr);
            } else {
                add(a.key, b.key, nullptr);
            }
        }
    }
    for (const MenuInput& input : menuInputs) {
        add(&Settings::keyOpenMenu, input.key,
            input.action == MenuAction::back ? "releasing it reopens the menu"
                                             : "releasing it closes the menu");
    }
    add(&Settings::keyOpenMenu, &Settings::keyDrift, "each drift opens the menu");
    for (std::size_t i = 0; i < menuInputCount; ++i) {
        for (std::size_t j = i + 1; j < menuInputCount; ++j) {
            const MenuInput& a = menuInputs[i];
            const MenuInput& b = menuInputs[j];
            if (a.padButton == nullptr || b.padButton == nullptr || a.action == b.action) continue;
            if (actsFirst(b, a)) {
                add(b.padButton, a.padButton, nullptr);
            } else {
                add(a.padButton, b.padButton, nullptr);
            }
        }
    }
    add(&Settings::padOpenMenuHold, &Settings::padOpenMenuPress, "the pad never opens");
    for (const MenuInput& input : menuInputs) {
        if (input.padButton == nullptr) continue;
        if (input.action == MenuAction::select)
            add(&Settings::padOpenMenuHold, input.padButton, "opening selects at once");
        if (input.action == MenuAction::back)
            add(&Settings::padOpenMenuHold, input.padButton, "opening closes at once");
    }
    add(&Settings::padOpenMenuPress, &Settings::padDrift, "drifting may open the menu");
    return n;
}

constexpr std::size_t clashCount = collect(nullptr);

constexpr std::array<InputClash, clashCount> clashes() {
    std::array<InputClash, clashCount> table{};
    collect(table.data());
    return table;
}

}  // namespace input_clash_detail

inline constexpr std::array<InputClash, input_clash_detail::clashCount> inputClashes =
    input_clash_detail::clashes();
