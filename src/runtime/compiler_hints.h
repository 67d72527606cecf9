// Inlining hints that keep the steady frames within their instruction budgets
// (bench/frame_budgets.txt). Every use says which budget it keeps; with a
// compiler that has none of these, they are plain functions.
//   VALTRANE_NOINLINE       a rare path kept out of a function every frame runs
//   VALTRANE_ALWAYS_INLINE  a small helper that must cost no call of its own
#pragma once

#if defined(__GNUC__)
#define VALTRANE_NOINLINE __attribute__((noinline))
#define VALTRANE_ALWAYS_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define VALTRANE_NOINLINE __declspec(noinline)
#define VALTRANE_ALWAYS_INLINE __forceinline
#else
#define VALTRANE_NOINLINE
#define VALTRANE_ALWAYS_INLINE inline
#endif
