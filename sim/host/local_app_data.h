// Where the plugin's recordings go in a simulated run: %LOCALAPPDATA% points
// at a folder of the run's own, never the user's, in the native build (the
// stand-ins read the variable) and under Wine (the real Valtrane.asi does).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include "sim/host/windows_api.h"
#endif

namespace sim {

// The folder is made, as every Windows account has its own.
inline void pointLocalAppData(const std::filesystem::path& folder) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
#ifdef _WIN32
    SetEnvironmentVariableW(L"LOCALAPPDATA", folder.wstring().c_str());
#else
    setenv("LOCALAPPDATA", folder.string().c_str(), 1);
#endif
}

// The recordings the plugin wrote under folder, oldest first (their names
// sort by time).
inline std::vector<std::filesystem::path> recordingsUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Valtrane" / "recordings", code)) {
        if (entry.path().extension() == ".vrec") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace sim
