#include "settings/settings.h"

#include <cstddef>

#include "host/plugin_state.h"
#include "natives/notification.h"
#include "settings/ini_reader.h"

namespace {

// The file keys in the order they are read, and the setting each one feeds.
constexpr IniKey settingKeys[] = {
    {"Keyboard", "keyOpenMenu"}, {"Keyboard", "keyDrift"},   {"Keyboard", "keyM_UP"},
    {"Keyboard", "keyM_DOWN"},   {"Keyboard", "keyM_LEFT"},  {"Keyboard", "keyM_RIGHT"},
    {"Keyboard", "keyM_SELECT"}, {"Keyboard", "keyM_BACK"},
};
constexpr std::int32_t Settings::*settingFields[] = {
    &Settings::keyOpenMenu, &Settings::keyDrift,   &Settings::keyM_UP,     &Settings::keyM_DOWN,
    &Settings::keyM_LEFT,   &Settings::keyM_RIGHT, &Settings::keyM_SELECT, &Settings::keyM_BACK,
};
constexpr std::size_t settingCount = sizeof settingKeys / sizeof settingKeys[0];
static_assert(settingCount == sizeof settingFields / sizeof settingFields[0], "one field per file key");

}  // namespace

void loadSettings() {
    const IniReader reader("Valtrane.ini", settingKeys, settingCount);
    if (reader.parseError() < 0) {
        showNotification("Valtrane.ini is Missing");
        return;
    }
    // Malformed lines do not stop loading: a positive result still reads on.
    Settings& settings = pluginState.settings;
    for (std::size_t i = 0; i < settingCount; ++i) {
        std::int32_t& field = settings.*settingFields[i];
        field = reader.getInteger(settingKeys[i].section, settingKeys[i].name, field);
    }
}
