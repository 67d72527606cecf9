#include "features/life_recording.h"

#include "controls/feed_gate.h"
#include "runtime/keyboard.h"
#include "runtime/recording.h"
#include "runtime/recording_files.h"
#include "runtime/recording_format.h"
#include "settings/settings.h"

namespace {

char iniBytes[recording_format::maxIniBytes];

// A side of Shift, Ctrl or Alt is read through the events of either side: the
// other side's press and the one key-up at the last release change its record
// too (runtime/keyboard.h).
void addKey(RecordedKeys& keys, std::int32_t code) {
    keys.add(code);
    const auto key = static_cast<std::uint32_t>(code);
    if (key < keyCodeCount && genericCodeOf(key) != key) keys.add(static_cast<std::int32_t>(key ^ 1u));
}

RecordedKeys keysRead(const Settings& settings) {
    RecordedKeys keys;
    for (const SettingInfo& setting : settingTable) {
        if (setting.kind == SettingKind::key) addKey(keys, settings.*setting.member);
    }
    addKey(keys, static_cast<std::int32_t>(backspaceKey));
    return keys;
}

// Told once a library load, in the feed like every other word of the plugin.
void tellRecordingStopped(RecordingStop why) {
    switch (why) {
        case RecordingStop::cannotCreate:
            postNotification(
                "Valtrane cannot record: %LOCALAPPDATA%\\Valtrane\\recordings cannot be written");
            break;
        case RecordingStop::iniTooLong:
            postNotification("Valtrane cannot record: Valtrane.ini is longer than 64 KB");
            break;
        case RecordingStop::bufferFull:
            postNotification("Valtrane stopped recording: the disk fell behind (the file is incomplete)");
            break;
        case RecordingStop::writeFailed:
            postNotification("Valtrane stopped recording: the file could not be written");
            break;
        case RecordingStop::sizeLimit:
            postNotification("Valtrane stopped recording: the file reached 64 MB");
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
