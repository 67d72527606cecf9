#include "features/life_recording.h"

#include "natives/notification.h"
#include "runtime/recording.h"
#include "runtime/recording_files.h"
#include "runtime/recording_format.h"
#include "settings/settings.h"

namespace {

char iniBytes[recording_format::maxIniBytes];

RecordedKeys keysRead(const Settings& settings) {
    RecordedKeys keys;
    for (const SettingInfo& setting : settingTable) {
        if (setting.kind == SettingKind::key) keys.add(settings.*setting.member);
    }
    keys.add(static_cast<std::int32_t>(backspaceKey));
    return keys;
}

// Told once a library load, in the feed like every other word of the plugin.
void tellRecordingStopped(RecordingStop why) {
    switch (why) {
        case RecordingStop::cannotCreate:
            showNotification(
                "Valtrane cannot record: %LOCALAPPDATA%\\Valtrane\\recordings cannot be written");
            break;
        case RecordingStop::iniTooLong:
            showNotification("Valtrane cannot record: Valtrane.ini is longer than 64 KB");
            break;
        case RecordingStop::bufferFull:
            showNotification("Valtrane stopped recording: the disk fell behind (the file is incomplete)");
            break;
        case RecordingStop::writeFailed:
            showNotification("Valtrane stopped recording: the file could not be written");
            break;
        case RecordingStop::sizeLimit:
            showNotification("Valtrane stopped recording: the file reached 64 MB");
            break;
    }
}

}  // namespace

void beginLifeRecording() {
    RecordingLife life;
    const long size = readIniForRecording(iniBytes, sizeof iniBytes);
    Settings settings;
    if (size > static_cast<long>(sizeof iniBytes)) {
        life.iniTooLong = true;
    } else if (size >= 0) {
        life.ini = iniBytes;
        life.iniSize = static_cast<std::size_t>(size);
        loadSettingsFromBytes(settings, iniBytes, life.iniSize);
    }
    life.record = settings.record != 0;
    life.keys = keysRead(settings);
    beginRecordingLife(life, tellRecordingStopped);
}
