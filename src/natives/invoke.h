// The one path from the plugin to a game native: nativeInit, one 64-bit slot per
// argument, nativeCall, and the result read at once from the result area. All
// through the runtime's seam (runtime/runtime_seam.h), each push and call of
// the kind a recording must know: a text, a variable's address, a value.
#pragma once

#include <cstring>
#include <type_traits>

#include "runtime/runtime.h"
#include "runtime/runtime_seam.h"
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

// A text goes out as its address, a variable the game writes as its address:
// a recording keeps the text, and the variable's value before and after.
template <typename T>
inline void push(T value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        runtimeSeam.nativePushText(toSlot(value));
    } else if constexpr (std::is_pointer_v<T>) {
        static_assert(sizeof(*value) == 4, "a native writes through an address into a 32-bit variable");
        runtimeSeam.nativePushAddress(toSlot(value));
    } else {
        runtimeSeam.nativePush64(toSlot(value));
    }
}

template <typename R>
inline const UINT64* call() {
    if constexpr (std::is_void_v<R>) {
        return runtimeSeam.nativeCall();
    } else if constexpr (std::is_same_v<R, const char*>) {
        return runtimeSeam.nativeCallForText();
    } else if constexpr (sizeof(R) == 24) {
        return runtimeSeam.nativeCallForVector();
    } else {
        return runtimeSeam.nativeCallForValue();
    }
}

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
    runtimeSeam.nativeInit(hash);
    (native_detail::push(args), ...);
    const UINT64* area = native_detail::call<R>();
    if constexpr (std::is_void_v<R>) {
        (void)area;
    } else {
        return native_detail::readResult<R>(area);
    }
}
