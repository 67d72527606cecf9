// Shows in the trace which files the plugin opens: the link wraps fopen
// (-Wl,--wrap=fopen), and every open goes through here on its way.
#include <cstdio>

#include "sim/host/sim_runtime.h"

extern "C" std::FILE* __real_fopen(const char* path, const char* mode);

extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode) {
    std::FILE* file = __real_fopen(path, mode);
    if (sim::Runtime* runtime = sim::Runtime::current()) runtime->noteFileOpen(path, file != nullptr);
    return file;
}
