#include "features/settings_report.h"

#include "controls/feed_gate.h"
#include "settings/settings_problems.h"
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
