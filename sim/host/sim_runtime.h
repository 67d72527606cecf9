// The simulated Script Hook V runtime: it keeps the registered script and
// keyboard handler, runs the script on a context of its own frame by frame,
// owns the virtual tick clock, and records every native call, which it hands to
// a responder (the simulated game) to answer.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/common/trace_event.h"
#include "sim/host/windows_keyboard.h"

struct HINSTANCE__;

namespace sim {

using ScriptFunction = void (*)();
using KeyboardHandler = void (*)(std::uint32_t, std::uint16_t, std::uint8_t, std::int32_t, std::int32_t,
                                 std::int32_t, std::int32_t);

constexpr std::uint32_t maxNativeSlots = 16;

// What the result area holds from a nativeInit until the game answers: a result
// read late (after the next call has begun) reads this, never the old answer.
constexpr std::uint64_t staleResultWord = 0x57A1E57A1E57A1E5;

struct NativeCall {
    std::uint64_t hash = 0;
    std::uint64_t slots[maxNativeSlots] = {};
    std::uint32_t slotCount = 0;
    // What the responder wrote; the plugin reads it through nativeCall's result.
    alignas(16) std::uint64_t result[4] = {};
};

// Answers one native call in place (fills call.result). The runtime has already
// checked the init/push/call protocol.
using NativeResponder = std::function<void(NativeCall& call)>;

class ScriptContext;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that the free functions of the seam talk to (in every call:
    // inline).
    static Runtime* current() { return current_; }

    void setResponder(NativeResponder responder) { responder_ = std::move(responder); }
    // Called at the start of every frame after the clock moved, and at its end.
    void setFrameHooks(std::function<void()> onFrameStart, std::function<void()> onFrameEnd);

    // Called with every key event sendKeyEvent delivers (key, released), before
    // the plugin's handler and whether or not one is registered: the game
    // reads the keyboard too.
    void setKeyHook(std::function<void(std::uint32_t, bool)> onKey) { onKey_ = std::move(onKey); }

    // A replay answers the plugin's clock and key-state reads, and checks its
    // waits, from a recording: while set, these answer GetTickCount and
    // GetAsyncKeyState in place of the virtual clock and the keyboard, and
    // see each scriptWait before the script yields.
    void setPluginClock(std::function<std::uint32_t()> clock) { pluginClock_ = std::move(clock); }
    void setPluginKeyState(std::function<short(int)> keyState) { pluginKeyState_ = std::move(keyState); }
    void setWaitHook(std::function<void(std::uint32_t)> onWait) { onWait_ = std::move(onWait); }
    // ...and its rand(), which is otherwise the C runtime's.
    void setPluginRandom(std::function<int()> random) { pluginRandom_ = std::move(random); }
    bool answersRandom() const { return static_cast<bool>(pluginRandom_); }
    int pluginRandom() const { return pluginRandom_(); }
    // What the plugin's GetTickCount and GetAsyncKeyState answer.
    std::uint32_t pluginTick() const { return pluginClock_ ? pluginClock_() : tick(); }
    short pluginKeyState(int key) const {
        if (pluginKeyState_) return pluginKeyState_(key);
        return key >= 0 && keyboard_.isDown(static_cast<std::uint32_t>(key)) ? static_cast<short>(0x8000) : 0;
    }

    // Called when the script ends: the runtime unregistered it.
    void setScriptEndHook(std::function<void()> onScriptEnd) { onScriptEnd_ = std::move(onScriptEnd); }

    // The platform's start-up and tear-down code: the library entry with the
    // process attach / detach reason codes.
    void loadPlugin();
    void unloadPlugin();

    // Clock, in virtual milliseconds. It starts at 1,000,000 (as a machine's
    // tick count stands some 17 minutes after it started), and each frame moves
    // it on by the frame time, 16 ms (about 60 frames a second) until set.
    std::uint32_t tick() const { return tick_.load(std::memory_order_relaxed); }
    void setTick(std::uint32_t tick) { tick_.store(tick, std::memory_order_relaxed); }
    void advance(std::uint32_t ms) { setTick(tick() + ms); }
    std::uint32_t frameMs() const { return frameMs_; }
    void setFrameMs(std::uint32_t ms) { frameMs_ = ms; }
    std::uint64_t frame() const { return frame_; }

    // One frame: the clock moves on by the frame time, then the script runs to
    // its next scriptWait (it starts in the first frame after registration).
    void runFrame();

    // The game loaded a save: as Script Hook V does, the runtime starts the
    // registered script function again, on a new context, in the next frame,
    // with the plugin's globals as they are. The earlier context is resumed
    // once more from its wait in that frame, before or after the new one's
    // first run as order says, and then dropped. In that last run the script's
    // fibre is the new one (GetCurrentFiber names it, as the real runtime's
    // does), the earlier life must call no native and return from the script
    // function: a native, another wait or not returning is a fault.
    enum class ReplacedLifeOrder { beforeNewLife, afterNewLife };
    void restartScript(ReplacedLifeOrder order);
    // The fibre the runtime runs the script on, as GetCurrentFiber names it
    // for the plugin: the newest context's while any script context runs,
    // else none.
    const void* scriptFibre() const;
    void runFrames(std::uint64_t count);

    // The player's keyboard: physical keys pressed and released, sent to the
    // handler as Windows sends them (windows_keyboard.h). Its auto-repeats go
    // out at the start of each frame, before the clock moves.
    Keyboard& keyboard() { return keyboard_; }
    const Keyboard& keyboard() const { return keyboard_; }
    // Sees each message of the keyboard before the handler gets it.
    void setKeyMessageObserver(std::function<void(const KeyMessage&)> observer) {
        keyMessageObserver_ = std::move(observer);
    }

    // One key event exactly as given, delivered to the registered handler at
    // the current tick: the tests' way to send what no keyboard sends.
    void sendKeyEvent(std::uint32_t key, bool released, std::int32_t altDown = 0, std::int32_t wasDown = 0,
                      std::uint16_t repeats = 1, std::uint8_t scanCode = 0, std::int32_t extended = 0);

    // Observation
    ScriptFunction script() const { return script_; }
    KeyboardHandler keyboardHandler() const { return handler_; }
    HINSTANCE__* registeredModule() const { return module_; }
    bool scriptStarted() const;
    const std::vector<TraceEvent>& events() const { return events_; }
    // Sees each event as it happens, in order with the game's own events.
    void setEventObserver(std::function<void(const TraceEvent&)> observer) {
        eventObserver_ = std::move(observer);
    }
    const std::vector<std::string>& faults() const { return faults_; }
    void clearFaults() { faults_.clear(); }
    void fault(const std::string& what);
    // A file the plugin's script opened (or failed to), where the build can see it.
    void noteFileOpen(const char* path, bool opened);

    // The native call log; recording can be switched off for long runs.
    bool recordCalls = true;
    std::vector<NativeCall>& calls() { return calls_; }
    const std::vector<NativeCall>& calls() const { return calls_; }
    std::uint64_t nativeCallCount() const { return nativeCallCount_; }
    std::uint64_t waitCount() const { return waitCount_; }

    // Entry points of the seam (see sim_binding.cpp).
    void doScriptRegister(HINSTANCE__* module, ScriptFunction script);
    void doScriptUnregister(ScriptFunction script);
    void doKeyboardHandlerRegister(KeyboardHandler handler);
    void doKeyboardHandlerUnregister(KeyboardHandler handler);
    void doScriptWait(std::uint32_t ms);
    void doNativeInit(std::uint64_t hash);
    void doNativePush64(std::uint64_t value);
    std::uint64_t* doNativeCall();

private:
    void event(const std::string& what, const char* kind = "runtime");
    bool onScriptContext() const;
    void waitFault(std::uint32_t ms);
    void initFault(std::uint64_t hash);
    void pushFault();
    void callFault();

    static inline Runtime* current_ = nullptr;

    std::atomic<std::uint32_t> tick_{1000000};  // the start tick
    std::uint32_t frameMs_ = 16;                // the frame time
    std::uint64_t frame_ = 0;

    ScriptFunction script_ = nullptr;
    KeyboardHandler handler_ = nullptr;
    HINSTANCE__* module_ = nullptr;
    std::unique_ptr<ScriptContext> context_;
    // A life that restartScript replaced, waiting for its last run.
    std::unique_ptr<ScriptContext> replaced_;
    ReplacedLifeOrder replacedOrder_ = ReplacedLifeOrder::afterNewLife;
    bool onReplacedLife() const;
    void runReplacedLife();

    Keyboard keyboard_;
    std::function<void(const KeyMessage&)> keyMessageObserver_;

    NativeResponder responder_;
    std::function<void()> onFrameStart_;
    std::function<void()> onFrameEnd_;
    std::function<void(std::uint32_t, bool)> onKey_;
    std::function<void()> onScriptEnd_;
    std::function<std::uint32_t()> pluginClock_;
    std::function<short(int)> pluginKeyState_;
    std::function<void(std::uint32_t)> onWait_;
    std::function<int()> pluginRandom_;

    bool callOpen_ = false;
    NativeCall pending_;
    std::vector<NativeCall> calls_;
    std::uint64_t nativeCallCount_ = 0;
    std::uint64_t waitCount_ = 0;

    std::vector<TraceEvent> events_;
    std::function<void(const TraceEvent&)> eventObserver_;
    std::vector<std::string> faults_;
};

}  // namespace sim
