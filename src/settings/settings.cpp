// Placeholder until the reader lands: keeps the defaults.
#include "settings/settings.h"
void loadSettings() {}
