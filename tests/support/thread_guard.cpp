// Linked into every test binary that is not labelled "threads" or "play", in
// the builds without a sanitizer. ThreadSanitizer runs only the labelled
// binaries (the tsan preset), so a second thread started anywhere else would
// never be checked: here the first one ends the test with this message, and
// the dev suite fails until the binary carries the label.
//
// This file must not see <pthread.h>: its own declaration of pthread_create
// would clash with this one's. The definition in the executable comes before
// the C library's for every caller, std::thread's included.
#include <cstdio>
#include <cstdlib>

extern "C" int pthread_create(void*, const void*, void* (*)(void*), void*) {
    std::fputs(
        "thread guard: this test starts a thread, but its binary is not labelled \"threads\" "
        "(tests/CMakeLists.txt: valtrane_add_test ... LABELS threads), so ThreadSanitizer "
        "would not run it\n",
        stderr);
    std::fflush(stderr);
    std::abort();
}
