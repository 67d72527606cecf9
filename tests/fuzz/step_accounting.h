// A press acts at most once: the scenario fuzzer's check of the open menu's
// steps. Each step of the selection is made either by its direction's input
// held at the menu's look (a key the key table holds, or the direction's pad
// control pressed in that frame as the game answers it) or by a press of it
// made since the menu opened that no earlier step used: key presses as the key
// table counted them, pad presses as the frames in which the game answered the
// control just pressed. Written from what the player does and the game
// answers, not taken from the menu.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_values.h"

namespace sim {
class Game;
}  // namespace sim

namespace scenario_play {

class StepAccounting {
public:
    explicit StepAccounting(const sim::Game& game) : game_(game) {}

    // After every frame: false, with the reason in why, when a step of the
    // selection had neither a press left nor its input held.
    bool afterFrame(std::string& why);
    // A reload: the next life's menu, open or not, is another menu.
    void reloaded() { open_ = false; }

private:
    struct Direction {
        const char* name;
        std::int32_t Settings::*keySetting;
        std::int32_t Settings::*padSetting;
        std::int32_t step;  // how the index moves, modulo the entries
        std::uint32_t counted = 0;
        std::uint32_t unused = 0;
    };

    bool takeStep(std::int32_t index, std::string& why);

    const sim::Game& game_;
    Direction directions_[2] = {
        {"up", &Settings::keyM_UP, &Settings::padM_UP, -1},
        {"down", &Settings::keyM_DOWN, &Settings::padM_DOWN, 1},
    };
    bool open_ = false;
    std::int32_t index_ = 0;
};

}  // namespace scenario_play
