#include "sim/host/sim_runtime.h"

#include <cstdio>

#include "sim/common/cold.h"
#include "sim/common/hex.h"
#include "sim/host/script_context.h"

namespace sim {

// The faults of the calls the plugin makes in every frame are put together
// out of line (SIM_COLD): the calls that have none stay a few
// instructions long, which keeps the simulator's frames per second.

Runtime::Runtime()
    : keyboard_(
          [this](const KeyMessage& message) {
              if (keyMessageObserver_) keyMessageObserver_(message);
              sendKeyEvent(message.code, message.released, message.withAlt ? 1 : 0, message.wasDown ? 1 : 0,
                           1, message.scanCode, message.extended ? 1 : 0);
          },
          [this] { return tick(); }) {
    if (current_ != nullptr) {
        std::fputs("valtrane-sim: only one runtime at a time\n", stderr);
        std::abort();
    }
    current_ = this;
}

Runtime::~Runtime() {
    replaced_.reset();
    context_.reset();
    current_ = nullptr;
}

void Runtime::setFrameHooks(std::function<void()> onFrameStart, std::function<void()> onFrameEnd) {
    onFrameStart_ = std::move(onFrameStart);
    onFrameEnd_ = std::move(onFrameEnd);
}

bool Runtime::scriptStarted() const { return context_ != nullptr; }

void Runtime::runFrame() {
    keyboard_.sendDueRepeats();
    advance(frameMs_);
    ++frame_;
    if (onFrameStart_) onFrameStart_();
    if (replaced_ && replacedOrder_ == ReplacedLifeOrder::beforeNewLife) runReplacedLife();
    if (script_ != nullptr) {
        if (!context_) context_ = std::make_unique<ScriptContext>(script_);
        context_->resume();
        if (context_->finished()) fault("the script function returned");
        if (callOpen_) fault("a native call was left open across scriptWait");
    }
    if (replaced_) runReplacedLife();
    if (onFrameEnd_) onFrameEnd_();
}

void Runtime::restartScript(ReplacedLifeOrder order) {
    // Not started yet: its first start is the new life.
    if (!context_) return;
    replaced_ = std::move(context_);
    replacedOrder_ = order;
    event("script restarted on a new fibre");
}

// The replaced life comes back from its wait once, in the new session, and is
// dropped whatever it does.
void Runtime::runReplacedLife() {
    if (script_ != nullptr && !context_) context_ = std::make_unique<ScriptContext>(script_);
    if (context_) {
        replaced_->resumeReplacedBy(*context_);
        if (replaced_->finished()) {
            event("the replaced script life returned");
        } else {
            fault("a replaced life of the script did not return from the script function");
        }
        if (callOpen_) {
            fault("a replaced life of the script left a native call open");
            callOpen_ = false;
        }
    }
    replaced_.reset();
}

bool Runtime::onReplacedLife() const { return replaced_ && replaced_->isCurrent(); }

const void* Runtime::scriptFibre() const {
    return onScriptContext() || onReplacedLife() ? context_.get() : nullptr;
}

void Runtime::runFrames(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) runFrame();
}

void Runtime::sendKeyEvent(std::uint32_t key, bool released, std::int32_t altDown, std::int32_t wasDown,
                           std::uint16_t repeats, std::uint8_t scanCode, std::int32_t extended) {
    if (onKey_) onKey_(key, released);
    if (handler_ == nullptr) return;
    handler_(key, repeats, scanCode, extended, altDown, wasDown, released ? 1 : 0);
}

void Runtime::event(const std::string& what, const char* kind) {
    events_.push_back({tick(), frame_, kind, {{"what", what}}});
    if (eventObserver_) eventObserver_(events_.back());
}

void Runtime::fault(const std::string& what) {
    faults_.push_back("frame " + std::to_string(frame_) + ": " + what);
}

void Runtime::noteFileOpen(const char* path, bool opened) {
    if (!onScriptContext()) return;
    event(std::string(opened ? "opened " : "cannot open ") + path, "file");
}

bool Runtime::onScriptContext() const { return context_ && context_->isCurrent(); }

void Runtime::doScriptRegister(HINSTANCE__* module, ScriptFunction script) {
    if (onScriptContext()) fault("scriptRegister called from the script");
    if (script_ != nullptr) fault("scriptRegister while a script is registered (no unregister since)");
    module_ = module;
    script_ = script;
    event("script registered");
}

void Runtime::doScriptUnregister(ScriptFunction script) {
    if (script != script_) fault("scriptUnregister of a script that is not registered");
    // The runtime stops the script; its context is ended at the next frame
    // boundary, never from inside itself.
    const bool wasRegistered = script_ != nullptr;
    script_ = nullptr;
    event("script unregistered");
    if (wasRegistered && onScriptEnd_) onScriptEnd_();
}

void Runtime::doKeyboardHandlerRegister(KeyboardHandler handler) {
    if (handler_ != nullptr)
        fault("keyboardHandlerRegister while a handler is registered (no unregister since)");
    handler_ = handler;
    event("keyboard handler registered");
}

void Runtime::doKeyboardHandlerUnregister(KeyboardHandler handler) {
    if (handler != handler_) fault("keyboardHandlerUnregister of a handler that is not registered");
    handler_ = nullptr;
    event("keyboard handler unregistered");
}

void Runtime::doScriptWait(std::uint32_t ms) {
    if (onReplacedLife()) {
        fault("a replaced life of the script waited again instead of returning");
        replaced_->yield();
        return;
    }
    if (!onScriptContext()) {
        fault("scriptWait called outside the script");
        return;
    }
    if (ms != 0) waitFault(ms);
    ++waitCount_;
    if (onWait_) onWait_(ms);
    context_->yield();
}

SIM_COLD void Runtime::waitFault(std::uint32_t ms) { fault("scriptWait(" + std::to_string(ms) + ")"); }

void Runtime::doNativeInit(std::uint64_t hash) {
    if (callOpen_ || !onScriptContext()) initFault(hash);
    // As in the real runtime, the call context is one buffer: nativeInit only
    // resets its counters, so the slots keep what earlier calls pushed. The
    // result area is refilled, so a result read after this point reads filler.
    pending_.hash = hash;
    pending_.slotCount = 0;
    for (std::uint64_t& cell : pending_.result) cell = staleResultWord;
    callOpen_ = true;
}

SIM_COLD void Runtime::initFault(std::uint64_t hash) {
    if (onReplacedLife()) {
        fault("nativeInit " + hex64(hash) + " by a life of the script that a reload replaced");
    } else if (!onScriptContext()) {
        fault("nativeInit " + hex64(hash) + " outside the script");
    }
    if (callOpen_) fault("nativeInit " + hex64(hash) + " while " + hex64(pending_.hash) + " is open");
}

void Runtime::doNativePush64(std::uint64_t value) {
    if (!callOpen_ || pending_.slotCount == maxNativeSlots) {
        pushFault();
        return;
    }
    pending_.slots[pending_.slotCount++] = value;
}

SIM_COLD void Runtime::pushFault() {
    if (!callOpen_) {
        fault("nativePush64 without nativeInit");
    } else {
        fault("more than " + std::to_string(maxNativeSlots) + " slots for " + hex64(pending_.hash));
    }
}

std::uint64_t* Runtime::doNativeCall() {
    if (!callOpen_) callFault();
    callOpen_ = false;
    ++nativeCallCount_;
    if (responder_) {
        responder_(pending_);
    } else {
        fault("no game answers native " + hex64(pending_.hash));
    }
    if (recordCalls) {
        // Room for many frames at once, taken when the first call is recorded:
        // a runtime that records none (long runs, each fuzz input) takes none.
        if (calls_.capacity() == 0) calls_.reserve(4096);
        calls_.push_back(pending_);
    }
    return pending_.result;
}

SIM_COLD void Runtime::callFault() {
    fault("nativeCall without nativeInit");
    pending_.hash = 0;
    pending_.slotCount = 0;
}

}  // namespace sim
