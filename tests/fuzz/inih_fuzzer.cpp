// libFuzzer target: the settings reader against Debian's inih over arbitrary
// bytes as a file, outside the documented differences (see settings_checks.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/settings_checks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!settings_checks::enterScratchFolder()) {
        std::fputs("inih_fuzzer: no scratch folder\n", stderr);
        std::abort();
    }
    return 0;
}

namespace {
// How many inputs lay outside the documented differences and were compared.
struct Tally {
    unsigned long inputs = 0;
    unsigned long compared = 0;
    ~Tally() {
        std::fprintf(stderr, "inih_fuzzer: compared %lu of %lu inputs with inih\n", compared, inputs);
    }
} tally;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    bool compared = false;
    if (!settings_checks::checkAgainstInih(data, size, compared, why)) {
        std::fprintf(stderr, "inih_fuzzer: %s\n", why.c_str());
        std::abort();
    }
    ++tally.inputs;
    if (compared) ++tally.compared;
    return 0;
}
