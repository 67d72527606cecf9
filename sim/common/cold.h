// SIM_COLD marks a fault path of a call the plugin makes in every frame: kept
// out of line and away from the hot code, so that the calls without a fault
// stay a few instructions long (the simulator's frames per second).
#pragma once

#if defined(__GNUC__)
#define SIM_COLD __attribute__((cold, noinline))
#elif defined(_MSC_VER)
#define SIM_COLD __declspec(noinline)
#else
#define SIM_COLD
#endif
