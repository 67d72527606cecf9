// The load without a record of problems, for the hosts that want the values
// alone (the tests, the fuzzers' checks, the bench's reference).
#include "settings/settings.h"
#include "settings/settings_reading.h"

int loadSettings(Settings& settings) { return readSettingsFile(settings, IniEvents{}); }
