// The settings of Valtrane.ini, as the file names them, and their loading: the
// keyboard's keys, section [Keyboard], as Windows virtual-key codes (a value
// outside 0..254, negative included, matches no key), the pad's buttons,
// section [Gamepad], as the game's front-end control indices (a value outside
// 0..360, such as -1, turns that input off), and the switches of sections
// [Menu] and [Recording], a number (0 off). The values themselves are in settings_values.h,
// which the plugin's state includes; this header only the units that read the
// file or name its settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/ini_reader.h"
#include "settings/key_names.h"
#include "settings/pad_buttons.h"
#include "settings/settings_values.h"

// A switch is on for any value but 0.
const char* switchNameOf(std::uint32_t value);

// One row per setting, in the order the file is read: where it stands in the
// file, which member of Settings it feeds, the names a value may use where it
// holds no digit, the name a value is shown by, and what its number stands
// for. A setting's default is the member's initial value (Settings{}.*member).
struct SettingInfo {
    const char* section;
    const char* name;
    std::int32_t Settings::*member;
    IniNameLookup names;
    const char* (*nameOf)(std::uint32_t value);
    SettingKind kind;
};

// clang-format off
inline constexpr SettingInfo settingTable[] = {
    {"Keyboard", "keyOpenMenu",          &Settings::keyOpenMenu,          keyCodeFromName,   keyNameOf,       SettingKind::key},
    {"Keyboard", "keyDrift",             &Settings::keyDrift,             keyCodeFromName,   keyNameOf,       SettingKind::key},
    {"Keyboard", "keyM_UP",              &Settings::keyM_UP,              keyCodeFromName,   keyNameOf,       SettingKind::key},
    {"Keyboard", "keyM_DOWN",            &Settings::keyM_DOWN,            keyCodeFromName,   keyNameOf,       SettingKind::key},
    {"Keyboard", "keyM_LEFT",            &Settings::keyM_LEFT,            keyCodeFromName,   keyNameOf,       SettingKind::key},
    {"Keyboard", "keyM_RIGHT",           &Settings::keyM_RIGHT,           keyCodeFromName,   keyNameOf,       SettingKind::key},
    {"Keyboard", "keyM_SELECT",          &Settings::keyM_SELECT,          keyCodeFromName,   keyNameOf,       SettingKind::key},
    {"Keyboard", "keyM_BACK",            &Settings::keyM_BACK,            keyCodeFromName,   keyNameOf,       SettingKind::key},
    {"Gamepad",  "padOpenMenuHold",      &Settings::padOpenMenuHold,      padButtonFromName, padButtonNameOf, SettingKind::padButton},
    {"Gamepad",  "padOpenMenuPress",     &Settings::padOpenMenuPress,     padButtonFromName, padButtonNameOf, SettingKind::padButton},
    {"Gamepad",  "padM_UP",              &Settings::padM_UP,              padButtonFromName, padButtonNameOf, SettingKind::padButton},
    {"Gamepad",  "padM_DOWN",            &Settings::padM_DOWN,            padButtonFromName, padButtonNameOf, SettingKind::padButton},
    {"Gamepad",  "padM_SELECT",          &Settings::padM_SELECT,          padButtonFromName, padButtonNameOf, SettingKind::padButton},
    {"Gamepad",  "padM_BACK",            &Settings::padM_BACK,            padButtonFromName, padButtonNameOf, SettingKind::padButton},
    {"Gamepad",  "padDrift",             &Settings::padDrift,             padButtonFromName, padButtonNameOf, SettingKind::padButton},
    {"Menu",     "instructionalButtons", &Settings::instructionalButtons, nullptr,           switchNameOf,    SettingKind::onOff},
    {"Recording", "record",              &Settings::record,               nullptr,           switchNameOf,    SettingKind::onOff},
};
// clang-format on
inline constexpr std::size_t settingCount = sizeof settingTable / sizeof settingTable[0];

// Reads "Valtrane.ini" from the current folder into settings: each key present
// with a readable number (as strtol with base 0 reads it: 114, 0x72) or, where
// no digit can be read, a name the setting knows (a key's: F3, numpad5, Ctrl,
// see key_names.h; a pad button's: RB, dpad_right, see pad_buttons.h)
// replaces its member, every other member keeps the value it came in with.
// Returns what the reader made of the file, as inih's ParseError does:
//   < 0  the file could not be opened or read; settings is left untouched;
//   0    read cleanly;
//   > 0  the number of the first malformed line (the rest was still read).
// Posts nothing: telling the player is the caller's business. Only for hosts
// (the tests, the bench's reference, the fuzzers): the plugin loads with the
// record of problems (settings_problems.h); defined in
// settings_load_for_hosts.cpp, which Valtrane.asi does not hold.
int loadSettings(Settings& settings);

// The same reading over the file's bytes, as they were read (a life's
// recording reads them once for itself, runtime/recording.h).
int loadSettingsFromBytes(Settings& settings, const char* data, std::size_t size);
