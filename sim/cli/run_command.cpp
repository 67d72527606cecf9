#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "sim/cli/commands.h"
#include "sim/cli/plugin_loader.h"
#include "sim/game/game.h"
#if VALTRANE_SIM_SCREENSHOTS
#include "sim/render/clip.h"
#include "sim/render/render.h"
#endif
#include "sim/scenario/runner.h"
#include "sim/scenario/scenario.h"

namespace valtrane_cli {

namespace {

const char* const runUsage =
    "usage: valtrane-sim run SCENARIO [--jsonl] [--natives] [--png DIR] [--png-size WxH]\n"
    "                    [--clip FILE.gif] [--clip-every N] [--clip-size WxH]\n"
    "                    [--record FILE.vrec]\n"
    "\n"
    "Plays SCENARIO (see docs/scenarios.md) against the plugin and prints the trace.\n"
    "  --jsonl          one JSON object per event instead of plain text\n"
    "  --natives        add one event per native call\n"
    "  --png DIR        write the scenario's screenshots into DIR\n"
    "  --png-size WxH   size of the screen in the screenshots (default 1920x1080;\n"
    "                   the world's panel beside it adds half the height)\n"
    "  --clip FILE.gif  write the whole run as an animated GIF: the screenshot's\n"
    "                   picture every N game frames, each shown for the game time\n"
    "                   until the next; the same run gives the same file\n"
    "  --clip-every N   a picture every N game frames (default 3)\n"
    "  --clip-size WxH  size of the screen in the clip (default 960x540)\n"
    "  --record FILE    play the run with recording switched on, as a player's\n"
    "                   Valtrane.ini would ([Recording] record=1), and keep the\n"
    "                   plugin's recording as FILE (valtrane-sim replay FILE)\n"
#if !VALTRANE_SIM_SCREENSHOTS
    "                   (screenshots and clips need the native build; without\n"
    "                   --png the screenshot command is skipped and the trace is\n"
    "                   the same)\n"
#endif
    "Exit status: 0 every expect held, 1 an expect failed, 2 the scenario is wrong.\n";

bool parseSize(const char* text, int& width, int& height) {
    char tail = 0;
    return std::sscanf(text, "%dx%d%c", &width, &height, &tail) == 2 && width > 0 && height > 0 &&
           width <= 8192 && height <= 8192;
}

#if VALTRANE_SIM_SCREENSHOTS
// The run played one command at a time, so that each frame's picture can be
// taken for the clip, then the clip written, whatever the run's outcome.
int runWithClip(const sim::Scenario& scenario, sim::RunOptions options, const std::string& clipPath,
                const sim::RenderOptions& render, int every) {
    sim::ClipRecorder recorder;
    std::string error;
    if (!recorder.open(clipPath, render, every, error)) {
        std::fprintf(stderr, "valtrane-sim: --clip: %s\n", error.c_str());
        return sim::exitBadScenario;
    }
    std::unique_ptr<sim::ScenarioSession> session;
    options.afterFrame = [&] { recorder.frameEnded(session->game(), [&] { return session->world(); }); };
    session = std::make_unique<sim::ScenarioSession>(scenario, options, pluginLoader(), stdout, stderr);
    int result = session->playScenario();
    if (result == sim::exitPassed) result = session->end();
    std::fflush(stdout);
    if (!recorder.finish(session->game(), session->world(), error)) {
        std::fprintf(stderr, "valtrane-sim: --clip: %s\n", error.c_str());
        return result == sim::exitPassed ? sim::exitFailed : result;
    }
    const sim::GifClip& clip = recorder.clip();
    std::fprintf(stderr, "valtrane-sim: clip %s: %d frames of %dx%d, %.2f s, %llu bytes\n", clipPath.c_str(),
                 clip.frames(), clip.width(), clip.height(), clip.lengthMs() / 1000.0,
                 static_cast<unsigned long long>(clip.bytes()));
    return result;
}
#endif

}  // namespace

int runCommand(int argc, char** argv) {
    sim::RunOptions options;
    int pngWidth = 1920;
    int pngHeight = 1080;
    std::string clipPath;
    int clipEvery = 3;
    int clipWidth = 960;
    int clipHeight = 540;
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
            if (!parseSize(argv[++i], pngWidth, pngHeight)) {
                std::fprintf(stderr, "valtrane-sim: bad --png-size '%s' (WxH)\n", argv[i]);
                return 2;
            }
        } else if (arg == "--clip" && i + 1 < argc) {
            clipPath = argv[++i];
        } else if (arg == "--record" && i + 1 < argc) {
            // Taken from where valtrane-sim was started, as --png is.
            std::error_code code;
            options.recordTo = std::filesystem::absolute(argv[++i], code).string();
        } else if (arg == "--clip-every" && i + 1 < argc) {
            char* end = nullptr;
            const long every = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || every < 1 || every > 1000) {
                std::fprintf(stderr, "valtrane-sim: bad --clip-every '%s' (1 to 1000)\n", argv[i]);
                return 2;
            }
            clipEvery = static_cast<int>(every);
        } else if (arg == "--clip-size" && i + 1 < argc) {
            if (!parseSize(argv[++i], clipWidth, clipHeight)) {
                std::fprintf(stderr, "valtrane-sim: bad --clip-size '%s' (WxH)\n", argv[i]);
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

#if VALTRANE_SIM_SCREENSHOTS
    if (!options.pngDir.empty()) {
        // The plugin runs in a folder of its own, so a relative folder is
        // taken from where valtrane-sim was started, and made if need be.
        std::error_code code;
        const std::filesystem::path dir = std::filesystem::absolute(options.pngDir, code);
        if (!code) std::filesystem::create_directories(dir, code);
        if (code) {
            std::fprintf(stderr, "valtrane-sim: cannot use --png folder '%s': %s\n", options.pngDir.c_str(),
                         code.message().c_str());
            return sim::exitBadScenario;
        }
        options.pngDir = dir.string();
    }
    sim::RenderOptions render;
    render.width = pngWidth;
    render.height = pngHeight;
    options.screenshot = [render](const sim::Game& game, const sim::WorldView& world, const std::string& path,
                                  std::string& message) {
        return sim::renderScreenshot(game, world, path, render, message);
    };
#else
    // Quietly leaving the pictures out would pass a trace without their
    // events for the one asked for.
    (void)pngWidth;
    (void)pngHeight;
    (void)clipEvery;
    (void)clipWidth;
    (void)clipHeight;
    if (!options.pngDir.empty()) {
        std::fputs("valtrane-sim: screenshots need the native build (this one has no SDL2)\n", stderr);
        return sim::exitBadScenario;
    }
    if (!clipPath.empty()) {
        std::fputs("valtrane-sim: clips need the native build (this one has no SDL2)\n", stderr);
        return sim::exitBadScenario;
    }
#endif

    sim::Scenario scenario;
    std::string error;
    if (!sim::loadScenario(scenarioPath, scenario, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return sim::exitBadScenario;
    }
#if VALTRANE_SIM_SCREENSHOTS
    if (!clipPath.empty()) {
        // Taken from where valtrane-sim was started, as --png is.
        std::error_code code;
        const std::filesystem::path path = std::filesystem::absolute(clipPath, code);
        sim::RenderOptions clipRender;
        clipRender.width = clipWidth;
        clipRender.height = clipHeight;
        return runWithClip(scenario, options, code ? clipPath : path.string(), clipRender, clipEvery);
    }
#endif
    const int result = sim::runScenario(scenario, options, pluginLoader(), stdout, stderr);
    std::fflush(stdout);
    return result;
}

}  // namespace valtrane_cli
