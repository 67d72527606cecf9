// A minimal check for the Windows test programs, which run under Wine where no
// test framework is built: each failed check is printed with its place, and the
// program's exit code tells ctest the result.
#pragma once

#include <cstdio>

namespace windows_test {

inline int& passedChecks() {
    static int count = 0;
    return count;
}
inline int& failedChecks() {
    static int count = 0;
    return count;
}

inline bool check(bool ok, const char* text, const char* file, int line) {
    if (ok) {
        ++passedChecks();
    } else {
        ++failedChecks();
        std::printf("%s:%d: check failed: %s\n", file, line, text);
        std::fflush(stdout);
    }
    return ok;
}

// Prints the tally and gives main's exit code.
inline int finish() {
    std::printf("%d passed, %d failed\n", passedChecks(), failedChecks());
    return failedChecks() == 0 ? 0 : 1;
}

}  // namespace windows_test

#define CHECK(condition) ::windows_test::check((condition), #condition, __FILE__, __LINE__)
