// Telling the player what Valtrane.ini got wrong. Players run the plugin with
// no console and no log, so what the file could not give (a key that is no
// key, a misspelt setting, two menu inputs on one key...) is posted to the
// game's feed once per reading of the file, at the first frame of the main
// loop in which the game is ready for the menu: never over a loading screen
// or a fade, where it would go unseen. A file without problems costs no
// native.
#pragma once

#include <cstdint>

// The most problems told one by one; the rest are counted in one more post.
inline constexpr std::uint32_t settingsProblemsTold = 3;

// While pluginState.settingsProblemsUntold: once the game is ready, posts a
// notification for each of the first settingsProblemsTold problems of
// pluginState.settingsProblems, then "…and N more in Valtrane.ini" for the
// rest, and clears the flag. In a frame the game is not ready, only asks.
void tellSettingsProblems();
