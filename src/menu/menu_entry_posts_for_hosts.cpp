// What each entry's action may post, for the checks of the hosts (the tests,
// the soak, the fuzzers): a row per action, found by the action, so that no
// row can stand against another entry's.
#include <iterator>

#include "menu/menu_entries.h"

namespace {

struct ActionPosts {
    void (*select)();
    PostedTexts posts;
};

constexpr ActionPosts actionPosts[] = {
    {switchDriftMode, {{driftEnabledText, driftShiftHintText, driftCustomKeyHintText, driftDisabledText}}},
    {repairVehicle, {{repairedText}}},
    {switchCarGodMode, {{godModeEnabledText, godModeDisabledText}}},
    {teleportToDocks, {{teleportedText}}},
    {spawnFuto, {{futoSpawn.spawnedText, futoSpawn.notLoadedText}}},
    {spawnKuruma, {{kurumaSpawn.spawnedText, kurumaSpawn.notLoadedText}}},
};

// Each entry's action has one row, with a text at least, and no row is for an
// action no entry runs.
constexpr bool oneRowPerEntry() {
    if (std::size(actionPosts) != std::size(menuEntries)) return false;
    for (const MenuEntry& entry : menuEntries) {
        int rows = 0;
        for (const ActionPosts& row : actionPosts) {
            if (row.select == entry.select && row.posts.texts[0] != nullptr) ++rows;
        }
        if (rows != 1) return false;
    }
    return true;
}
static_assert(oneRowPerEntry(), "every entry's action needs one row of the texts it may post");

}  // namespace

const PostedTexts& menuEntryPosts(std::int32_t index) {
    const MenuEntry& entry = menuEntries[index];
    for (const ActionPosts& row : actionPosts) {
        if (row.select == entry.select) return row.posts;
    }
    return actionPosts[0].posts;  // not reached: every entry has its row
}
