// The simulator's test double of ScriptHookV.dll (Windows builds). The DLL
// exports the eight runtime functions under their decorated names, as the real
// one does, so that Valtrane.asi binds to it through its ordinary import table.
// It holds no runtime of its own: the program that hosts the simulated runtime
// hands it one table of plain functions, and every export forwards there. So no
// C++ object, allocation or exception crosses the DLL boundary, and the runtime
// (sim::Runtime) stays an ordinary part of the host program.
#pragma once

#include <cstdint>

struct HINSTANCE__;

#ifdef VALTRANE_SCRIPTHOOKV_DOUBLE_BUILD
#define VALTRANE_SCRIPTHOOKV_DOUBLE_API __declspec(dllexport)
#else
#define VALTRANE_SCRIPTHOOKV_DOUBLE_API __declspec(dllimport)
#endif

namespace sim {

// One function per export, with the plugin's own parameter types.
struct ScriptHookBindings {
    void (*scriptRegister)(HINSTANCE__* module, void (*script)());
    void (*scriptUnregister)(void (*script)());
    void (*keyboardHandlerRegister)(void (*handler)(std::uint32_t, std::uint16_t, std::uint8_t, std::int32_t,
                                                    std::int32_t, std::int32_t, std::int32_t));
    void (*keyboardHandlerUnregister)(void (*handler)(std::uint32_t, std::uint16_t, std::uint8_t,
                                                      std::int32_t, std::int32_t, std::int32_t,
                                                      std::int32_t));
    void (*scriptWait)(std::uint32_t milliseconds);
    void (*nativeInit)(std::uint64_t hash);
    void (*nativePush64)(std::uint64_t value);
    std::uint64_t* (*nativeCall)();
};

}  // namespace sim

// Points every export at the host's functions; nullptr detaches them again.
// The table must outlive its use. An export called while none is bound stops
// the process with a message: the plugin was loaded outside a simulated run.
extern "C" VALTRANE_SCRIPTHOOKV_DOUBLE_API void valtraneBindScriptHookDouble(
    const sim::ScriptHookBindings* bindings);
