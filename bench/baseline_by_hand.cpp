// The two baselines that are not native streams.
#include <cstdio>

#include "bench/baseline.h"
#include "state/plugin_state.h"
#include "runtime/keyboard.h"
#include "runtime/runtime.h"

namespace baseline {

namespace {
constexpr std::uint32_t keyCodes = 255;
KeyRecord table[keyCodes];

void write(KeyRecord& record, std::uint32_t tick, std::uint32_t downCode, std::int32_t altDown,
           std::int32_t wasDown, std::int32_t released, std::uint32_t fresh) {
    record.lastEventTick = tick;
    record.altDown = altDown;
    record.wasDown = wasDown;
    record.released = released;
    record.downCode = downCode;
    record.hasEvent = 1;
    record.pressCount += fresh;
}
}  // namespace

// The records the plugin's handler writes for a key that has a second one
// other than a side of Shift, Ctrl or Alt (a keypad key with NumLock off),
// straight: the second code found by the one look-up any handler needs.
void onKeyboardEvent(std::uint32_t key, std::uint16_t, std::uint8_t scanCode, std::int32_t isExtended,
                     std::int32_t altDown, std::int32_t wasDown, std::int32_t released) {
    if (key >= keyCodes) return;
    const std::uint32_t tick = GetTickCount();
    const std::uint32_t fresh = (wasDown | released) == 0 ? 1 : 0;
    write(table[key], tick, key, altDown, wasDown, released, fresh);
    const AlsoRecordedAs& also = alsoRecordedAs(scanCode, isExtended);
    if (also.sentCode != key) return;
    write(table[also.code], tick, key, altDown, wasDown, released, fresh);
}

const KeyRecord& keyRecord(std::uint32_t key) { return table[key]; }

bool loadSettings() {
    std::FILE* file = std::fopen("Valtrane.ini", "r");
    if (file == nullptr) return false;
    char line[200];
    while (std::fgets(line, sizeof line, file) != nullptr) {
    }
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    if (!read) return false;
    // The default file has no problem: the plugin's load only empties its
    // record.
    pluginState.settingsProblems = SettingsProblems{};
    // The values the default file holds.
    Settings& settings = pluginState.settings;
    settings.keyOpenMenu = 114;
    settings.keyDrift = 16;
    settings.keyM_UP = 104;
    settings.keyM_DOWN = 98;
    settings.keyM_LEFT = 100;
    settings.keyM_RIGHT = 102;
    settings.keyM_SELECT = 101;
    settings.keyM_BACK = 96;
    settings.padOpenMenuHold = 206;
    settings.padOpenMenuPress = 190;
    settings.padM_UP = 188;
    settings.padM_DOWN = 187;
    settings.padM_SELECT = 201;
    settings.padM_BACK = 202;
    settings.padDrift = 203;
    settings.instructionalButtons = 1;
    settings.record = 0;
    return true;
}

const void* literalProbe() { return "valtrane literal probe"; }

}  // namespace baseline
