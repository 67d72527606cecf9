// valtrane-sim settings FILE: what the plugin would make of FILE as its
// Valtrane.ini. The plugin's own loadSettings runs once, in a temporary folder
// that holds a copy of FILE under the plugin's file name, and its result, the
// settings it filled and the problems it kept are printed, each problem as the
// game's feed would show it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/settings.h"
#include "settings/settings_problems.h"
#include "sim/cli/commands.h"
#include "sim/common/scratch_folder.h"

namespace valtrane_cli {

namespace {

const char* const settingsUsage =
    "usage: valtrane-sim settings FILE\n"
    "\n"
    "Loads FILE as the plugin loads Valtrane.ini and prints the reader's result\n"
    "(parse-error: 0 read cleanly, N the first malformed line, negative unreadable,\n"
    "in which case the plugin tells the player and keeps the defaults)\n"
    "the key settings in the order the plugin reads them, and what the file got\n"
    "wrong, one line each as the game tells it (the game shows the first three).\n";

// Places FILE in the folder as the plugin's Valtrane.ini: a copy of a file, a
// folder where FILE is a folder, nothing where FILE does not exist.
bool placeAsIni(const std::string& file, const sim::ScratchFolder& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    if (fs::is_directory(file, code)) {
        fs::create_directory(folder.path() / "Valtrane.ini", code);
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    std::ostringstream content;
    content << in.rdbuf();
    return folder.writeFile("Valtrane.ini", content.str(), error);
}

}  // namespace

int settingsCommand(int argc, char** argv) {
    if (argc == 1 && (std::string(argv[0]) == "--help" || std::string(argv[0]) == "-h")) {
        std::fputs(settingsUsage, stdout);
        return 0;
    }
    if (argc != 1) {
        std::fputs(settingsUsage, stderr);
        return 2;
    }
    const std::string file = argv[0];
    sim::ScratchFolder folder;
    std::string error;
    if (!folder.create("valtrane-sim-", error) || !placeAsIni(file, folder, error) || !folder.enter(error)) {
        std::fprintf(stderr, "valtrane-sim: %s\n", error.c_str());
        return 2;
    }

    Settings settings;
    SettingsProblems problems{};
    const int parseError = loadSettings(settings, problems);
    folder.leave(error);

    std::printf("file=%s\n", file.c_str());
    std::printf("parse-error=%d\n", parseError);
    for (std::size_t i = 0; i < settingCount; ++i) {
        const SettingInfo& setting = settingTable[i];
        const std::int32_t value = settings.*setting.member;
        const char* name = setting.nameOf(static_cast<std::uint32_t>(value));
        if (name == nullptr) {
            std::printf("%s=%d\n", setting.name, value);
        } else {
            std::printf("%s=%d (%s)\n", setting.name, value, name);
        }
    }
    std::printf("problems=%u\n", problems.total);
    char message[settingsMessageSize];
    for (std::uint32_t i = 0; i < problems.keptCount; ++i) {
        formatSettingsProblem(problems.kept[i], message, sizeof message);
        std::printf("%s\n", message);
    }
    if (problems.total > problems.keptCount) {
        formatMoreSettingsProblems(problems.total - problems.keptCount, message, sizeof message);
        std::printf("%s\n", message);
    }
    return 0;
}
}  // namespace valtrane_cli
