#include "features/settings_report.h"

#include "controls/feed_gate.h"
#include "settings/settings_problems.h"
#include "settings/settings.h"
#include "state/plugin_state.h"

void tellSettingsProblems() {
    const SettingsProblems& problems = pluginState.settingsProblems;
    const std::uint32_t told =
        problems.keptCount < settingsProblemsTold ? problems.keptCount : settingsProblemsTold;
    // The feed and the gate keep their own copies: one buffer serves every post.
    char message[settingsMessageSize];
    for (std::uint32_t i = 0; i < told; ++i) {
        formatSettingsProblem(problems.kept[i], message, sizeof message);
        postNotification(message);
    }
    if (problems.total > told) {
        formatMoreSettingsProblems(problems.total - told, message, sizeof message);
        postNotification(message);
    }
}

void loadSettingsForLife() {
    pluginState.settingsFileMissing = loadSettings(pluginState.settings, pluginState.settingsProblems) < 0;
    pluginState.settingsUntold = true;
    pluginState.settingsLoaded = true;
    pluginState.menuControlsReady = false;  // worked out again from what was read
}

void tellSettingsOfLife() {
    pluginState.settingsUntold = false;
    // A life starts at every loaded save, under its loading screen and fade:
    // the feed gate tells the player once the game can show it.
    if (pluginState.settingsFileMissing) postNotification("Valtrane.ini is Missing");
    if (pluginState.settingsProblems.total > 0) tellSettingsProblems();
}
