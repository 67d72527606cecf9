#include "settings/settings.h"

#include "settings/ini_reader.h"
#include "settings/settings_reading.h"

namespace {

// The reader is told its keys up front; they are the table's, in its order.
struct SettingKeys {
    IniKey keys[settingCount];
    SettingKeys() {
        for (std::size_t i = 0; i < settingCount; ++i) {
            keys[i] = {settingTable[i].section, settingTable[i].name, settingTable[i].names};
        }
    }
};
const SettingKeys settingKeys;

int readSettings(Settings& settings, const IniReader& reader) {
    const int result = reader.parseError();
    if (result < 0) return result;
    // Malformed lines do not stop loading: a positive result still reads on.
    for (std::size_t i = 0; i < settingCount; ++i) {
        std::int32_t& member = settings.*settingTable[i].member;
        member = reader.getInteger(settingTable[i].section, settingTable[i].name, member);
    }
    return result;
}

}  // namespace

int readSettingsFile(Settings& settings, IniEvents events) {
    return readSettings(settings, IniReader("Valtrane.ini", settingKeys.keys, settingCount, events));
}

int loadSettingsFromBytes(Settings& settings, const char* data, std::size_t size) {
    return readSettings(settings, IniReader(data, size, settingKeys.keys, settingCount));
}

const char* switchNameOf(std::uint32_t value) { return value == 0 ? "off" : "on"; }
