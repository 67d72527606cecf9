// The open menu's inputs: one row per input, each a key setting (or the fixed
// Backspace) with the pad button setting that does the same, and what it does.
// The menu reads them from this table in every frame it samples, acting on
// the first action found in the order of MenuAction; the help strip shows
// them by action; the game's controls bound to them are kept from the game
// while the menu is open; and which two of them may not share a key or a
// button follows from that order (input_clashes.h). The open-menu key and
// the pad's chord are no rows here: they open the menu and, released while
// it is open, close it (the menu reads them apart).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "settings/settings_values.h"

// What an input does, in the order the menu acts on them: the first action
// whose input was pressed wins, the others wait for the next sampling.
enum class MenuAction : std::uint8_t { select, back, up, down };
inline constexpr std::size_t menuActionCount = 4;

struct MenuInput {
    MenuAction action;
    std::int32_t Settings::*key;        // the key's setting; nullptr: Backspace, which no setting moves
    std::int32_t Settings::*padButton;  // the pad button's setting; nullptr: the input has none
};

// In the order of their actions, so that a pair's first row acts first;
// Backspace, a second back key, last.
inline constexpr MenuInput menuInputs[] = {
    {MenuAction::select, &Settings::keyM_SELECT, &Settings::padM_SELECT},
    {MenuAction::back, &Settings::keyM_BACK, &Settings::padM_BACK},
    {MenuAction::up, &Settings::keyM_UP, &Settings::padM_UP},
    {MenuAction::down, &Settings::keyM_DOWN, &Settings::padM_DOWN},
    {MenuAction::back, nullptr, nullptr},
};
inline constexpr std::size_t menuInputCount = std::size(menuInputs);

// The key code an input's row stands for under settings.
constexpr std::int32_t menuInputKey(const MenuInput& input, const Settings& settings) {
    return input.key != nullptr ? settings.*input.key : static_cast<std::int32_t>(backspaceKey);
}
