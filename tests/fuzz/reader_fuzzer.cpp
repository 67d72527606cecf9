// libFuzzer target: the settings reader over arbitrary bytes, in memory and as
// the file that loadSettings reads (see settings_checks.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/settings_checks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!settings_checks::enterScratchFolder()) {
        std::fputs("reader_fuzzer: no scratch folder\n", stderr);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    if (!settings_checks::checkReader(data, size, why)) {
        std::fprintf(stderr, "reader_fuzzer: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}
