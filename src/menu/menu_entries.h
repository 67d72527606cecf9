// The menu's entries, one row each, in the order the menu shows them. The
// number of entries, where each row is drawn and where the selection wraps all
// follow from this table; so do the texts the checks accept from an entry.
// An entry is its row here and its action (below, or in features/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "features/vehicle_actions.h"

// What follows an entry's action. No value is 0, so a row that leaves it out
// fails the check below.
enum class AfterSelect : std::uint8_t { menuStaysOpen = 1, menuCloses = 2 };

constexpr std::size_t maxEntryPosts = 4;

struct MenuEntry {
    const char* caption;
    void (*select)();
    AfterSelect after;
    // Every text select may post to the feed, whatever the world and the
    // settings (menu_entries_test holds each action to its list).
    const char* posts[maxEntryPosts];
};

// The menu's own actions (menu_entries.cpp); the others are vehicle actions.
void switchDriftMode();
void switchCarGodMode();
void spawnFuto();
void spawnKuruma();

// The vehicles the spawn entries make, with what each may tell: their rows
// below list the same texts.
inline constexpr VehicleSpawn futoSpawn{"FUTO", fixedColour(100, 0, 255), "Futo Spawned",
                                        "Futo could not be loaded"};
inline constexpr VehicleSpawn kurumaSpawn{"KURUMA", randomColour(), "Kuruma Spawned",
                                          "Kuruma could not be loaded"};

inline constexpr MenuEntry menuEntries[] = {
    {"Drift Mode [On/Off]",
     switchDriftMode,
     AfterSelect::menuCloses,
     {"Drift Mode ~g~Enabled", "Use ~y~[SHIFT] ~s~to Drift", "Use ~y~[CUSTOM KEY] ~s~to Drift",
      "Drift Mode ~r~Disabled"}},
    {"Fix Car", repairVehicle, AfterSelect::menuStaysOpen, {"Vehicle Repaired"}},
    {"Car God Mode [On/Off]",
     switchCarGodMode,
     AfterSelect::menuCloses,
     {"Car God Mode ~g~Enabled", "Car God Mode ~r~Disabled"}},
    {"Teleport to Docks", teleportToDocks, AfterSelect::menuStaysOpen, {"Teleported to ~o~Docks"}},
    {"Spawn Futo", spawnFuto, AfterSelect::menuStaysOpen, {futoSpawn.spawnedText, futoSpawn.notLoadedText}},
    {"Spawn Kuruma",
     spawnKuruma,
     AfterSelect::menuStaysOpen,
     {kurumaSpawn.spawnedText, kurumaSpawn.notLoadedText}},
};

inline constexpr std::int32_t menuEntryCount = static_cast<std::int32_t>(std::size(menuEntries));

// A member left out of a row is a null caption or action, an AfterSelect of 0
// or no text: none of them is a row.
template <std::size_t rowCount>
constexpr bool everyRowIsWhole(const MenuEntry (&rows)[rowCount]) {
    for (const MenuEntry& row : rows) {
        if (row.caption == nullptr || row.caption[0] == '\0' || row.select == nullptr) return false;
        if (row.after != AfterSelect::menuStaysOpen && row.after != AfterSelect::menuCloses) return false;
        if (row.posts[0] == nullptr) return false;
    }
    return true;
}
static_assert(everyRowIsWhole(menuEntries),
              "a menu entry needs its caption, its action, what follows it and the texts it posts");

// Entry index's row starts 60 + 36 * index pixels down; the selected one is
// drawn 4 pixels higher. Whole numbers, which a float holds exactly.
constexpr float menuEntryTop(std::int32_t index) { return static_cast<float>(60 + 36 * index); }
