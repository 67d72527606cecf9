#include "features/settings_report.h"

#include "controls/game_ready.h"
#include "natives/notification.h"
#include "settings/settings_problems.h"
#include "state/plugin_state.h"

void tellSettingsProblems() {
    if (!isGameReady()) return;
    pluginState.settingsProblemsUntold = false;
    const SettingsProblems& problems = pluginState.settingsProblems;
    const std::uint32_t told =
        problems.keptCount < settingsProblemsTold ? problems.keptCount : settingsProblemsTold;
    // The feed keeps its own copy: one buffer serves every post.
    char message[settingsMessageSize];
    for (std::uint32_t i = 0; i < told; ++i) {
        formatSettingsProblem(problems.kept[i], message, sizeof message);
        showNotification(message);
    }
    if (problems.total > told) {
        formatMoreSettingsProblems(problems.total - told, message, sizeof message);
        showNotification(message);
    }
}
