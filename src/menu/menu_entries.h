// The menu's entries, one row each, in the order the menu shows them. The
// number of entries, where each row is drawn and where the selection wraps all
// follow from this table. An entry is its row here and its action (below, or
// in features/); each text an action posts is a named constant, which the
// hosts' list of what an entry may post (menuEntryPosts) names too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "features/vehicle_actions.h"

// What follows an entry's action. No value is 0, so a row that leaves it out
// fails the check below.
enum class AfterSelect : std::uint8_t { menuStaysOpen = 1, menuCloses = 2 };

struct MenuEntry {
    const char* caption;
    void (*select)();
    AfterSelect after;
};

// The menu's own actions (menu_entries.cpp); the others are vehicle actions.
void switchDriftMode();
void switchCarGodMode();
void spawnFuto();
void spawnKuruma();

// What the switches tell the player.
inline constexpr const char* driftEnabledText = "Drift Mode ~g~Enabled";
inline constexpr const char* driftShiftHintText = "Use ~y~[SHIFT] ~s~to Drift";
inline constexpr const char* driftCustomKeyHintText = "Use ~y~[CUSTOM KEY] ~s~to Drift";
inline constexpr const char* driftDisabledText = "Drift Mode ~r~Disabled";
inline constexpr const char* godModeEnabledText = "Car God Mode ~g~Enabled";
inline constexpr const char* godModeDisabledText = "Car God Mode ~r~Disabled";

// The vehicles the spawn entries make, with what each may tell.
inline constexpr VehicleSpawn futoSpawn{"FUTO", fixedColour(100, 0, 255), "Futo Spawned",
                                        "Futo could not be loaded"};
inline constexpr VehicleSpawn kurumaSpawn{"KURUMA", randomColour(), "Kuruma Spawned",
                                          "Kuruma could not be loaded"};

inline constexpr MenuEntry menuEntries[] = {
    {"Drift Mode [On/Off]", switchDriftMode, AfterSelect::menuCloses},
    {"Fix Car", repairVehicle, AfterSelect::menuStaysOpen},
    {"Car God Mode [On/Off]", switchCarGodMode, AfterSelect::menuCloses},
    {"Teleport to Docks", teleportToDocks, AfterSelect::menuStaysOpen},
    {"Spawn Futo", spawnFuto, AfterSelect::menuStaysOpen},
    {"Spawn Kuruma", spawnKuruma, AfterSelect::menuStaysOpen},
};

inline constexpr std::int32_t menuEntryCount = static_cast<std::int32_t>(std::size(menuEntries));

// A member left out of a row is a null caption or action, or an AfterSelect
// of 0: none of them is a row.
template <std::size_t rowCount>
constexpr bool everyRowIsWhole(const MenuEntry (&rows)[rowCount]) {
    for (const MenuEntry& row : rows) {
        if (row.caption == nullptr || row.caption[0] == '\0' || row.select == nullptr) return false;
        if (row.after != AfterSelect::menuStaysOpen && row.after != AfterSelect::menuCloses) return false;
    }
    return true;
}
static_assert(everyRowIsWhole(menuEntries), "a menu entry needs its caption, its action and what follows it");

// Every text entry index's action may post to the feed, whatever the world and
// the settings, up to the first null (menu_entries_test holds each action to
// its list; the soak's and the fuzzer's checks accept these texts). Only for
// hosts: defined in menu_entry_posts_for_hosts.cpp, which Valtrane.asi does
// not hold.
constexpr std::size_t maxEntryPosts = 4;
struct PostedTexts {
    const char* texts[maxEntryPosts];
};
const PostedTexts& menuEntryPosts(std::int32_t index);

// Entry index's row starts 60 + 36 * index pixels down; the selected one is
// drawn 4 pixels higher. Whole numbers, which a float holds exactly.
constexpr float menuEntryTop(std::int32_t index) { return static_cast<float>(60 + 36 * index); }
