// The game's control layer: every control of the game's public control list,
// by index, with its name and the keyboard keys and pad button bound to it by
// default. The list's mouse and scroll-wheel inputs and its sticks are neither
// keys nor buttons and bind nothing here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/game/pad_buttons.h"

namespace sim {

struct GameControl {
    std::int32_t id = 0;
    std::string name;                 // INPUT_PHONE
    std::vector<std::uint32_t> keys;  // Windows virtual-key codes, in the list's order, each once
    std::optional<PadButton> pad;
};

// Every control; a control's id is its position.
const std::vector<GameControl>& gameControls();

// The ids of the controls bound to a key or button, ascending; empty for an
// input bound to none.
const std::vector<std::int32_t>& controlsOfKey(std::uint32_t key);
const std::vector<std::int32_t>& controlsOfButton(PadButton button);

// How the list names one input. True for a name the game knows, with the key
// or button it stands for, or with nothing for a mouse or scroll-wheel input
// (keyboard column) or a stick (pad column); false for any other name.
bool keyOfListedInput(const std::string& name, std::optional<std::uint32_t>& key);
bool buttonOfListedInput(const std::string& name, std::optional<PadButton>& button);

// The text the game prints on a key's cap: a letter or digit itself, F1-F24,
// NUMPAD0-NUMPAD9, else the list's name without its blanks (BACKSPACE,
// ARROWUP); "" for a key the list does not name.
std::string keyCapText(std::uint32_t key);

}  // namespace sim
