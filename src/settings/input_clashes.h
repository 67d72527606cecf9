// The pairs of menu inputs that cannot share a key or a pad button, worked out
// from how the menu reads them. The open menu samples select, back, up and down
// and acts on the first held or freshly pressed of them, in that order; back also
// takes the open key's release, the pad chord's release and Backspace. The
// drift is read only in the frames of the closed menu, where only the open key
// and the chord are read. So a pair clashes when the first input acting cuts
// the second off: the later one in that order never acts; the open key, on a
// menu key, closes the menu as it is let go (on back, opens it again); a drift
// key on the open key opens the menu as it is let go. On the pad, the chord's
// hold button is still held when the menu opens, so on select or back it acts
// at once; on up or down it only moves, and the press button, on any menu
// button, acts only while the hold button is held: those are no clash.
#pragma once

#include <cstdint>

#include "settings/settings.h"

struct InputClash {
    std::int32_t Settings::*first;   // the input that acts; nullptr: Backspace
    std::int32_t Settings::*second;  // the input it cuts off; nullptr: Backspace
    const char* outcome;             // what the player finds; nullptr: the second never acts
};

inline constexpr InputClash inputClashes[] = {
    {&Settings::keyM_SELECT, &Settings::keyM_BACK, nullptr},
    {&Settings::keyM_SELECT, &Settings::keyM_UP, nullptr},
    {&Settings::keyM_SELECT, &Settings::keyM_DOWN, nullptr},
    {&Settings::keyM_SELECT, nullptr, nullptr},
    {&Settings::keyM_BACK, &Settings::keyM_UP, nullptr},
    {&Settings::keyM_BACK, &Settings::keyM_DOWN, nullptr},
    {nullptr, &Settings::keyM_UP, nullptr},
    {nullptr, &Settings::keyM_DOWN, nullptr},
    {&Settings::keyM_UP, &Settings::keyM_DOWN, nullptr},
    {&Settings::keyOpenMenu, &Settings::keyM_SELECT, "releasing it closes the menu"},
    {&Settings::keyOpenMenu, &Settings::keyM_UP, "releasing it closes the menu"},
    {&Settings::keyOpenMenu, &Settings::keyM_DOWN, "releasing it closes the menu"},
    {&Settings::keyOpenMenu, &Settings::keyM_BACK, "releasing it reopens the menu"},
    {&Settings::keyOpenMenu, nullptr, "releasing it reopens the menu"},
    {&Settings::keyOpenMenu, &Settings::keyDrift, "each drift opens the menu"},
    {&Settings::padM_SELECT, &Settings::padM_BACK, nullptr},
    {&Settings::padM_SELECT, &Settings::padM_UP, nullptr},
    {&Settings::padM_SELECT, &Settings::padM_DOWN, nullptr},
    {&Settings::padM_BACK, &Settings::padM_UP, nullptr},
    {&Settings::padM_BACK, &Settings::padM_DOWN, nullptr},
    {&Settings::padM_UP, &Settings::padM_DOWN, nullptr},
    {&Settings::padOpenMenuHold, &Settings::padOpenMenuPress, "the pad never opens"},
    {&Settings::padOpenMenuHold, &Settings::padM_SELECT, "opening selects at once"},
    {&Settings::padOpenMenuHold, &Settings::padM_BACK, "opening closes at once"},
    {&Settings::padOpenMenuPress, &Settings::padDrift, "drifting may open the menu"},
};
