// The settings format's rule for numbers beyond 32 bits, stated once for the
// tests and the fuzz checks: they hold the plugin's reader to it, so it is
// written here again on purpose rather than taken from the reader.
#pragma once

#include <cstdint>

namespace testing_support {

// The nearest value in the signed 32-bit range.
inline std::int32_t clampToInt32(long long value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace testing_support
