#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "sim/cli/commands.h"
#include "sim/cli/plugin_loader.h"
#include "sim/game/game.h"
#include "sim/recording/recording_reader.h"
#include "sim/recording/replay.h"
#include "sim/scenario/menu_view.h"
#include "sim/scenario/world_view.h"
#include "src/runtime/recording_format.h"
#if VALTRANE_SIM_SCREENSHOTS
#include "sim/render/clip.h"
#include "sim/render/render.h"
#endif

namespace valtrane_cli {

namespace {

const char* const replayUsage =
    "usage: valtrane-sim replay FILE.vrec [--natives] [--jsonl] [--png DIR] [--clip FILE.gif]\n"
    "\n"
    "Runs the plugin on a recording Valtrane made in the game ([Recording] record=1):\n"
    "the recorded clock, keys and answers, each call the plugin makes checked against\n"
    "the recorded one.\n"
    "  --natives        print each call as it is checked\n"
    "  --jsonl          those lines as JSON\n"
    "  --png DIR        a picture of each frame in which the menu opened or moved\n"
    "  --clip FILE.gif  the whole replay as an animated GIF\n"
    "Exit status: 0 every call the same, 1 a call differed (the first difference is\n"
    "printed), 2 the file cannot be read.\n";

const char* endReasonText(std::uint8_t reason) {
    switch (reason) {
        case recording_format::endBufferFull:
            return "incomplete: the disk fell behind and the recording stopped";
        case recording_format::endWriteFailed:
            return "incomplete: a write failed and the recording stopped";
        case recording_format::endSizeLimit:
            return "the file reached its size limit and the recording stopped";
        default:
            return nullptr;
    }
}

}  // namespace

int replayCommand(int argc, char** argv) {
    sim::ReplayOptions options;
    std::string path;
    std::string pngDir;
    std::string clipPath;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(replayUsage, stdout);
            return 0;
        } else if (arg == "--natives") {
            options.natives = true;
        } else if (arg == "--jsonl") {
            options.jsonl = true;
        } else if (arg == "--png" && i + 1 < argc) {
            pngDir = argv[++i];
        } else if (arg == "--clip" && i + 1 < argc) {
            clipPath = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && path.empty()) {
            path = arg;
        } else {
            std::fprintf(stderr, "valtrane-sim: unexpected argument '%s'\n%s", arg.c_str(), replayUsage);
            return 2;
        }
    }
    if (path.empty()) {
        std::fputs(replayUsage, stderr);
        return 2;
    }
    // Relative paths are taken from where valtrane-sim started: the plugin
    // runs in a folder of its own.
    std::error_code code;
    path = std::filesystem::absolute(path, code).string();

    sim::RecordingReader recording;
    std::string error;
    if (!recording.openFile(path, error)) {
        std::fprintf(stderr, "valtrane-sim: %s\n", error.c_str());
        return 2;
    }

#if VALTRANE_SIM_SCREENSHOTS
    std::unique_ptr<sim::ClipRecorder> clip;
    if (!clipPath.empty()) {
        clip = std::make_unique<sim::ClipRecorder>();
        sim::RenderOptions clipRender;
        clipRender.width = 960;
        clipRender.height = 540;
        const std::string clipFile = std::filesystem::absolute(clipPath, code).string();
        if (!clip->open(clipFile, clipRender, 3, error)) {
            std::fprintf(stderr, "valtrane-sim: --clip: %s\n", error.c_str());
            return 2;
        }
    }
    std::filesystem::path pictures;
    if (!pngDir.empty()) {
        pictures = std::filesystem::absolute(pngDir, code);
        if (!code) std::filesystem::create_directories(pictures, code);
        if (code) {
            std::fprintf(stderr, "valtrane-sim: cannot use --png folder '%s': %s\n", pngDir.c_str(),
                         code.message().c_str());
            return 2;
        }
    }
    sim::MenuView shown;
    std::uint64_t frame = 0;
    options.afterFrame = [&](const sim::Game& game, const std::function<sim::WorldView()>& world) {
        ++frame;
        if (clip) clip->frameEnded(game, world);
        if (pictures.empty()) return;
        const sim::MenuView now = sim::menuView(game.lastFrame());
        const bool changed = now.open && (!shown.open || now.selected != shown.selected);
        shown = now;
        if (!changed) return;
        const std::string file = (pictures / ("frame-" + std::to_string(frame) + ".png")).string();
        std::string message;
        if (!sim::renderScreenshot(game, world(), file, sim::RenderOptions{}, message)) {
            std::fprintf(stderr, "valtrane-sim: --png: %s\n", message.c_str());
        }
    };
    options.atEnd = [&](const sim::Game& game, const sim::WorldView& world) {
        if (clip && !clip->finish(game, world, error))
            std::fprintf(stderr, "valtrane-sim: --clip: %s\n", error.c_str());
    };
#else
    if (!pngDir.empty() || !clipPath.empty()) {
        std::fputs("valtrane-sim: pictures need the native build (this one has no SDL2)\n", stderr);
        return 2;
    }
#endif

    sim::ReplayOutcome outcome;
    if (!sim::replayRecording(recording, options, pluginLoader(), stdout, outcome, error)) {
        std::fprintf(stderr, "valtrane-sim: %s\n", error.c_str());
        return 2;
    }
    std::fflush(stdout);
    const sim::RecordingHeader& header = recording.header();
    std::fprintf(stderr, "valtrane-sim: %s, recorded by Valtrane %s in %s%s%s\n", path.c_str(),
                 header.valtraneVersion.c_str(), header.program.empty() ? "?" : header.program.c_str(),
                 header.programVersion.empty() ? "" : " ", header.programVersion.c_str());
    std::fprintf(
        stderr, "valtrane-sim: replayed %llu frames, %llu calls, %llu lives, %llu key events\n",
        static_cast<unsigned long long>(outcome.frames), static_cast<unsigned long long>(outcome.calls),
        static_cast<unsigned long long>(outcome.lives), static_cast<unsigned long long>(outcome.keyEvents));
    if (outcome.differed) {
        std::fprintf(stderr, "valtrane-sim: the first difference: %s", outcome.difference.c_str());
        return 1;
    }
    if (outcome.cut) {
        std::fprintf(
            stderr,
            "valtrane-sim: the recording is cut short after byte %llu (the game stopped before closing "
            "it): replayed up to the cut\n",
            static_cast<unsigned long long>(recording.wholeBytes()));
    } else if (const char* note = endReasonText(recording.endReason())) {
        std::fprintf(stderr, "valtrane-sim: the recording is %s: replayed up to its end\n", note);
    }
    std::fprintf(stderr, "valtrane-sim: every call the same\n");
    return 0;
}

}  // namespace valtrane_cli
