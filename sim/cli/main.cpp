// valtrane-sim: runs the plugin on the simulated runtime and game.
//   valtrane-sim run SCENARIO [--jsonl] [--natives] [--png DIR] [--png-size WxH]
//                    [--clip FILE.gif] [--clip-every N] [--clip-size WxH] [--record FILE.vrec]
//   valtrane-sim replay FILE.vrec [--natives] [--jsonl] [--png DIR] [--clip FILE.gif]
//   valtrane-sim play [SCENARIO] [--record FILE] [--trace FILE] [--scale F]
//   valtrane-sim settings FILE      (native build)
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "sim/cli/commands.h"

namespace {

const char* const usage =
    "usage: valtrane-sim run SCENARIO [--jsonl] [--natives] [--png DIR] [--png-size WxH]\n"
    "                        [--clip FILE.gif] [--clip-every N] [--clip-size WxH]\n"
    "                        [--record FILE.vrec]\n"
    "       valtrane-sim replay FILE.vrec [--natives] [--jsonl] [--png DIR] [--clip FILE.gif]\n"
    "       valtrane-sim play [SCENARIO] [--record FILE] [--trace FILE] [--scale F]\n"
#if VALTRANE_SIM_SETTINGS_COMMAND
    "       valtrane-sim settings FILE\n"
#endif
    "       valtrane-sim COMMAND --help\n"
    "\n"
    "run       plays a scenario file and prints the trace; exit 0 when every expect\n"
    "          held, 1 when one failed, 2 when the scenario is wrong\n"
    "replay    runs the plugin on a recording made in the game and checks each call\n"
    "          against it; exit 0 all the same, 1 at the first difference, 2 when\n"
    "          the file cannot be read\n"
    "play      the plugin in a window, driven from the keyboard in real time; the\n"
    "          session can be recorded as a scenario\n"
#if VALTRANE_SIM_SETTINGS_COMMAND
    "settings  loads FILE as the plugin loads Valtrane.ini and prints the keys\n"
#else
    "\n"
    "This build loads the real Valtrane.asi from its own folder. The settings\n"
    "command is in the native build only: it reads the plugin's state, which a\n"
    "loaded DLL keeps to itself.\n"
#endif
    ;

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The trace is the same bytes on every platform: "\n" stays "\n".
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(usage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    if (command == "run") return valtrane_cli::runCommand(argc - 2, argv + 2);
    if (command == "play") return valtrane_cli::playCommand(argc - 2, argv + 2);
    if (command == "replay") return valtrane_cli::replayCommand(argc - 2, argv + 2);
#if VALTRANE_SIM_SETTINGS_COMMAND
    if (command == "settings") return valtrane_cli::settingsCommand(argc - 2, argv + 2);
#else
    if (command == "settings") {
        std::fputs("valtrane-sim: the settings command is in the native build only\n", stderr);
        return 2;
    }
#endif
    std::fprintf(stderr, "valtrane-sim: unknown command '%s'\n%s", command.c_str(), usage);
    return 2;
}
