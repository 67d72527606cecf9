// Keeping the menu's inputs from acting in the game. Backspace cancels the
// phone and numeric keypad 8 pitches an aircraft, so while the menu is open the
// game's controls bound by default to any input the menu listens to are
// disabled, frame by frame; the pause menu (199, 200) stays reachable.
#pragma once

struct Settings;

// Works out, once per change of the settings, which controls the menu and the
// pad's chord disable: through the game's default bindings, from the open-menu
// key, the chord's two buttons, and every key and pad button of the menu's
// inputs (settings/menu_inputs.h).
void deriveMenuControls(const Settings& settings);

// Disables, for this frame, every control the open menu keeps from the game.
void blockMenuControls();

// Disables, for this frame, the controls of the chord's released button.
void blockChordControls();
