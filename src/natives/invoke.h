// The one path from the plugin to a game native: nativeInit, one 64-bit slot per
// argument, nativeCall, and the result read at once from the result area.
#pragma once

#include <cstring>
#include <type_traits>

#include "runtime/runtime.h"
#include "natives/types.h"

namespace native_detail {

// A zeroed slot with the argument's own bytes in its low end: -1 goes out as
// 0x00000000FFFFFFFF, never sign-extended.
template <typename T>
inline UINT64 toSlot(T value) {
    static_assert(std::is_trivially_copyable_v<T> && (sizeof(T) == 4 || sizeof(T) == 8),
                  "a native argument is a 32-bit value or an address");
    UINT64 slot = 0;
    std::memcpy(&slot, &value, sizeof value);
    return slot;
}

// Booleans travel as 32-bit integers 0 or 1.
inline UINT64 toSlot(bool value) { return value ? 1u : 0u; }

template <typename R>
inline R readResult(const UINT64* area) {
    static_assert(std::is_trivially_copyable_v<R> &&
                      (sizeof(R) == 4 || sizeof(R) == 24 || (std::is_pointer_v<R> && sizeof(R) == 8)),
                  "a native result is a 32-bit value, a text address or a PaddedVec3");
    R result;
    std::memcpy(&result, area, sizeof result);
    return result;
}

// Any nonzero value in the first 4 bytes is true.
template <>
inline bool readResult<bool>(const UINT64* area) {
    std::uint32_t bits;
    std::memcpy(&bits, area, sizeof bits);
    return bits != 0;
}

}  // namespace native_detail

template <typename R = void, typename... Args>
inline R invokeNative(NativeHash hash, Args... args) {
    nativeInit(hash);
    (nativePush64(native_detail::toSlot(args)), ...);
    const UINT64* area = nativeCall();
    if constexpr (std::is_void_v<R>) {
        (void)area;
    } else {
        return native_detail::readResult<R>(area);
    }
}
