// libFuzzer target: the recording reader over any bytes. It must refuse what
// it cannot read with one line, and read the rest to an end, never reading
// outside its bytes (ASan) or looping without end (a repeat stays within the
// frame before it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim/recording/recording_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sim::RecordingReader reader;
    std::string error;
    if (!reader.open(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    sim::RecordedEvent event;
    std::size_t events = 0;
    while (reader.next(event)) {
        // A frame is at most half as many items as its bytes, and a repeat
        // of three bytes gives at most one frame's items again.
        if (++events > size * size + 16) std::abort();
    }
    return 0;
}
