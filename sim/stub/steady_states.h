// The plugin's steady states on the stub runtime, and one frame of each, as
// the game would run them. The bench measures them; the allocation test
// counts their allocations.
#pragma once

#include <cstddef>
#include <cstdint>

namespace steady_states {

enum class State { onFoot, inVehicle, menu };

// Every state, once, in the order of the enumeration.
struct StateInfo {
    State state;
    // One word: the name of the state's test, of its bench counters and
    // budget, and of its baseline function.
    const char* name;
    // What the state is, for the bench's table.
    const char* description;
};
inline constexpr StateInfo stateTable[] = {
    {State::onFoot, "onFoot", "on foot"},
    {State::inVehicle, "inVehicle", "in vehicle, drift + god mode, Shift held"},
    {State::menu, "menu", "menu open (title and every entry)"},
};
constexpr std::size_t stateCount = sizeof stateTable / sizeof stateTable[0];
constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < stateCount; ++i) {
        if (stateTable[i].state != static_cast<State>(i)) return false;
    }
    return true;
}
static_assert(inEnumerationOrder(), "stateInfo looks a state up by its value");

constexpr const StateInfo& stateInfo(State state) { return stateTable[static_cast<std::size_t>(state)]; }

// Puts the plugin (loaded, with fresh globals) into the state and runs the
// state's first frame, which is not a steady one: it loads the settings from
// the current folder, and in a vehicle it reduces the grip once per hold.
//   onFoot:    the player on foot, no key down.
//   inVehicle: the player in a vehicle, drift mode and car god mode on, the
//              drift key (Shift) held.
//   menu:      the menu open on its first entry (the title row and a row per
//              entry), its help strip
//              built for the keyboard.
void enterState(State state);

using Frame = void (*)();

// What the game runs for one steady frame of the state: the frame pass (menu
// trigger, vehicle features, wait) on foot and in a vehicle; the menu's
// drawing with its help strip and the end of its frame (the menu's inputs
// kept from the game, the device asked, and whether it changed) while the
// menu is open.
Frame pluginFrame(State state);

// The key event the bench delivers: numeric keypad 2 with NumLock off, which
// Windows sends as DOWN with the keypad's scan code and the key table records
// under NUMPAD2 as well, two records an event.
constexpr std::uint32_t eventKey = 0x28;
constexpr std::uint8_t eventScanCode = 0x50;
constexpr std::uint32_t eventAlsoRecordedAs = 0x62;

}  // namespace steady_states
