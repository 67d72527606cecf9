// The one reading of Valtrane.ini behind both loadSettings (the plugin's, with
// its record of problems, and the hosts' without): the reader is told
// settingTable's keys, in its order (an event's key is a row of the table).
#pragma once

#include "settings/ini_reader.h"
#include "settings/settings.h"

// loadSettings(Settings&), telling events what the reader passes over.
int readSettingsFile(Settings& settings, IniEvents events);
