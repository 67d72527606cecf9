#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/cli/commands.h"
#include "sim/cli/plugin_loader.h"
#include "sim/game/game.h"
#include "sim/render/render.h"
#include "sim/scenario/runner.h"
#include "sim/scenario/scenario.h"

namespace valtrane_cli {

namespace {

const char* const runUsage =
    "usage: valtrane-sim run SCENARIO [--jsonl] [--natives] [--png DIR] [--png-size WxH]\n"
    "\n"
    "Plays SCENARIO (see docs/scenarios.md) against the plugin and prints the trace.\n"
    "  --jsonl          one JSON object per event instead of plain text\n"
    "  --natives        add one event per native call\n"
    "  --png DIR        write the scenario's screenshots into DIR\n"
    "  --png-size WxH   size of the screenshots (default 1920x1080)\n"
    "Exit status: 0 every expect held, 1 an expect failed, 2 the scenario is wrong.\n";

bool parseSize(const char* text, int& width, int& height) {
    char tail = 0;
    return std::sscanf(text, "%dx%d%c", &width, &height, &tail) == 2 && width > 0 &&
           height > 0 && width <= 8192 && height <= 8192;
}

}  // namespace

int runCommand(int argc, char** argv) {
    sim::RunOptions options;
    sim::RenderOptions render;
    std::string scenarioPath;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(runUsage, stdout);
            return 0;
        } else if (arg == "--jsonl") {
            options.jsonl = true;
        } else if (arg == "--natives") {
            options.natives = true;
        } else if (arg == "--png" && i + 1 < argc) {
            options.pngDir = argv[++i];
        } else if (arg == "--png-size" && i + 1 < argc) {
            if (!parseSize(argv[++i], render.width, render.height)) {
                std::fprintf(stderr, "valtrane-sim: bad --png-size '%s' (WxH)\n", argv[i]);
                return 2;
            }
        } else if (!arg.empty() && arg[0] != '-' && scenarioPath.empty()) {
            scenarioPath = arg;
        } else {
            std::fprintf(stderr, "valtrane-sim: unexpected argument '%s'\n%s", arg.c_str(), runUsage);
            return 2;
        }
    }
    if (scenarioPath.empty()) {
        std::fputs(runUsage, stderr);
        return 2;
    }

    sim::Scenario scenario;
    std::string error;
    if (!sim::loadScenario(scenarioPath, scenario, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return sim::exitBadScenario;
    }
    options.screenshot = [&render](const sim::Game& game, const std::string& path,
                                   std::string& message) {
        return sim::renderScreenshot(game, path, render, message);
    };
    const int result = sim::runScenario(scenario, options, pluginLoader(), stdout, stderr);
    std::fflush(stdout);
    return result;
}

}  // namespace valtrane_cli
