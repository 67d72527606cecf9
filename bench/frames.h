// The plugin's steady states on the minimal runtime, and one frame of each, as
// the game would run them. Shared by the bench and the allocation test.
#pragma once

#include <cstdint>

namespace bench_frames {

enum class State { onFoot, inVehicle, menu };
constexpr State allStates[] = {State::onFoot, State::inVehicle, State::menu};
const char* stateName(State state);

// Puts the plugin (loaded, with fresh globals) into the state and runs the
// state's first frame, which is not a steady one: it loads the settings from
// the current folder, and in a vehicle it reduces the grip once per hold.
//   onFoot:    the player on foot, no key down.
//   inVehicle: the player in a vehicle, drift mode and car god mode on, the
//              drift key (Shift) held.
//   menu:      the menu open on its first entry (seven rows).
void enterState(State state);

using Frame = void (*)();

// What the game runs for one steady frame of the state: the frame pass (menu
// trigger, vehicle features, wait) on foot and in a vehicle; the menu's
// drawing and its wait while the menu is open.
Frame pluginFrame(State state);

// The key event the bench and the allocation test deliver: a press of numeric
// keypad 2, as the runtime hands it to the registered handler.
constexpr std::uint32_t eventKey = 98;

}  // namespace bench_frames
