// Inlining hints that keep the steady frames within their instruction budgets
// (bench/frame_budgets.txt). Every use says which budget it keeps; with a
// compiler that has none of these, they are plain functions.
//   VALTRANE_NOINLINE       a rare path kept out of a function every frame runs
//   VALTRANE_ALWAYS_INLINE  a small helper that must cost no call of its own
//   VALTRANE_COLD           a rare path, also laid out away from the hot code
#pragma once

#if defined(__GNUC__)
#define VALTRANE_NOINLINE __attribute__((noinline))
#define VALTRANE_ALWAYS_INLINE inline __attribute__((always_inline))
#define VALTRANE_COLD __attribute__((cold, noinline))
#elif defined(_MSC_VER)
#define VALTRANE_NOINLINE __declspec(noinline)
#define VALTRANE_ALWAYS_INLINE __forceinline
#define VALTRANE_COLD __declspec(noinline)
#else
#define VALTRANE_NOINLINE
#define VALTRANE_ALWAYS_INLINE inline
#define VALTRANE_COLD
#endif
