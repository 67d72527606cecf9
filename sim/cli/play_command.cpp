#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sim/cli/commands.h"
#include "sim/cli/plugin_loader.h"
#if VALTRANE_SIM_SCREENSHOTS
#include "sim/play/play.h"
#endif

namespace valtrane_cli {

namespace {

const char* const playUsage =
    "usage: valtrane-sim play [SCENARIO] [--record FILE] [--trace FILE] [--scale F]\n"
    "\n"
    "Runs the plugin in a window, in real time: your keys go to the plugin as\n"
    "Windows would deliver them, the panel beside the screen shows the world, and\n"
    "its buttons get in a vehicle, get out of it or damage it. SCENARIO, if\n"
    "given, is played first, as run plays it; then the keyboard takes over.\n"
    "Close the window or press Ctrl+Q to end.\n"
    "  --record FILE   write the session as a scenario; valtrane-sim run FILE\n"
    "                  gives the session's trace again\n"
    "  --trace FILE    write the trace\n"
    "  --scale F       window size against the screen's pixels (default 1)\n"
    "Exit status: 0 ended as asked, 1 an expect of SCENARIO failed, 2 the\n"
    "scenario is wrong, a file cannot be written, or there is no display.\n";

#if VALTRANE_SIM_SCREENSHOTS
// The plugin runs in a folder of its own: paths are taken from where
// valtrane-sim starts.
bool absolutePath(const std::string& path, std::string& absolute) {
    std::error_code code;
    const std::filesystem::path full = std::filesystem::absolute(path, code);
    if (code) return false;
    absolute = full.string();
    return true;
}
#endif

}  // namespace

int playCommand(int argc, char** argv) {
#if VALTRANE_SIM_SCREENSHOTS
    sim::PlayOptions options;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(playUsage, stdout);
            return 0;
        } else if ((arg == "--record" || arg == "--trace") && i + 1 < argc) {
            std::string& target = arg == "--record" ? options.recordPath : options.tracePath;
            if (!absolutePath(argv[++i], target)) {
                std::fprintf(stderr, "valtrane-sim: bad path '%s' for %s\n", argv[i], arg.c_str());
                return 2;
            }
        } else if (arg == "--scale" && i + 1 < argc) {
            char* end = nullptr;
            options.scale = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(options.scale >= 0.1 && options.scale <= 8.0)) {
                std::fprintf(stderr, "valtrane-sim: bad --scale '%s' (a number from 0.1 to 8)\n", argv[i]);
                return 2;
            }
        } else if (!arg.empty() && arg[0] != '-' && options.scenarioPath.empty()) {
            options.scenarioPath = arg;
        } else {
            std::fprintf(stderr, "valtrane-sim: unexpected argument '%s'\n%s", arg.c_str(), playUsage);
            return 2;
        }
    }
    return sim::play(options, pluginLoader());
#else
    (void)argc;
    (void)argv;
    (void)playUsage;
    std::fputs(
        "valtrane-sim: play needs the native build (this one has no SDL2); "
        "valtrane-sim run SCENARIO plays a scenario without a window\n",
        stderr);
    return 2;
#endif
}

}  // namespace valtrane_cli
