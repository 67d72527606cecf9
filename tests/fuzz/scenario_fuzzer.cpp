// libFuzzer target: the plugin on the simulated runtime and game, driven by
// arbitrary bytes read as a Valtrane.ini and a sequence of actions
// (scenario_input.h), with the frame invariants checked throughout.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/scenario_play.h"
#include "tests/fuzz/settings_checks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!settings_checks::enterScratchFolder()) {
        std::fputs("scenario_fuzzer: no scratch folder\n", stderr);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    if (!scenario_play::play(data, size, why)) {
        std::fprintf(stderr, "scenario_fuzzer: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
