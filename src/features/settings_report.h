// Telling the player what Valtrane.ini got wrong. Players run the plugin with
// no console and no log, so what the file could not give (a key that is no
// key, a misspelt setting, two menu inputs on one key...) is posted to the
// game's feed once per reading of the file, through the feed gate
// (controls/feed_gate.h): never over a loading screen or a fade, where it
// would go unseen, but at the first frame that can show it. A file without
// problems costs no native.
#pragma once

#include <cstdint>

#include "state/plugin_state.h"

// The most problems told one by one; the rest are counted in one more post.
inline constexpr std::uint32_t settingsProblemsTold = 3;

// Posts a notification for each of the first settingsProblemsTold problems of
// pluginState.settingsProblems, then "…and N more in Valtrane.ini" for the
// rest: settingsProblemsTold + 1 posts at most, which the feed gate holds all
// together when the game cannot show them yet.
void tellSettingsProblems();

// Reads Valtrane.ini in a life's first frame, whatever the outcome: a missing
// file is not looked for again until the next loaded save. What it got wrong
// is told by tellSettingsOnce. Inline, so that every later frame costs a test.
void loadSettingsForLife();
inline void loadSettingsOnce() {
    if (!pluginState.settingsLoaded) loadSettingsForLife();
}

// Tells the player, once a reading, that Valtrane.ini is missing or what it
// got wrong; the feed gate holds it until the game can show it.
void tellSettingsOfLife();
inline void tellSettingsOnce() {
    if (pluginState.settingsUntold) tellSettingsOfLife();
}
