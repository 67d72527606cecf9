// valtrane-sim: runs the plugin on the simulated runtime and game.
//   valtrane-sim run SCENARIO [--jsonl] [--natives] [--png DIR] [--png-size WxH]
//   valtrane-sim settings FILE
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/cli/commands.h"

namespace {

const char* const usage =
    "usage: valtrane-sim run SCENARIO [--jsonl] [--natives] [--png DIR] [--png-size WxH]\n"
    "       valtrane-sim settings FILE\n"
    "       valtrane-sim COMMAND --help\n"
    "\n"
    "run       plays a scenario file and prints the trace; exit 0 when every expect\n"
    "          held, 1 when one failed, 2 when the scenario is wrong\n"
    "settings  loads FILE as the plugin loads Valtrane.ini and prints the keys\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(usage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    if (command == "run") return valtrane_cli::runCommand(argc - 2, argv + 2);
    if (command == "settings") return valtrane_cli::settingsCommand(argc - 2, argv + 2);
    std::fprintf(stderr, "valtrane-sim: unknown command '%s'\n%s", command.c_str(), usage);
    return 2;
}
