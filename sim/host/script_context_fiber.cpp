// The script context as a Windows fibre, as Script Hook V runs scripts: the
// host thread becomes a fibre itself (ConvertThreadToFiber) the first time it
// resumes a script, resume switches to the script's fibre, and yield
// (scriptWait) switches back. Both sides run on one thread in strict turns.
#include "sim/host/windows_api.h"

#include <cstdio>
#include <cstdlib>

#include "sim/host/script_context.h"

namespace sim {

struct ScriptContext::Impl {
    Function function = nullptr;
    void* fiber = nullptr;      // the script's own
    void* hostFiber = nullptr;  // the fibre that resumed it last
    bool holdsThreadFiber = false;
    bool finished = false;
};

namespace {

[[noreturn]] void failWith(const char* what) {
    std::fprintf(stderr, "valtrane-sim: %s (error %lu)\n", what, GetLastError());
    std::abort();
}

// The script context running on this thread, if any.
thread_local ScriptContext::Impl* currentScript = nullptr;

// The host thread is a fibre while any context on it may run. It was made one
// here, or already was (then it stays one).
struct ThreadFiber {
    int users = 0;
    bool convertedHere = false;
};
thread_local ThreadFiber threadFiber;

void acquireThreadFiber() {
    if (threadFiber.users++ > 0) return;
    if (IsThreadAFiber()) return;
    if (ConvertThreadToFiber(nullptr) == nullptr) failWith("cannot make the host thread a fibre");
    threadFiber.convertedHere = true;
}

void releaseThreadFiber() {
    if (--threadFiber.users > 0) return;
    if (threadFiber.convertedHere) {
        threadFiber.convertedHere = false;
        ConvertFiberToThread();
    }
}

// GCC 12 mistakes the thread block read inside GetCurrentFiber (gs:[0x20])
// for an out-of-bounds array access; the read is what Windows documents.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
void* currentFiber() { return GetCurrentFiber(); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void CALLBACK scriptFiberMain(void* parameter) {
    auto& impl = *static_cast<ScriptContext::Impl*>(parameter);
    impl.function();
    impl.finished = true;
    // A fibre's function must not return: that would end the whole thread.
    for (;;) SwitchToFiber(impl.hostFiber);
}

}  // namespace

ScriptContext::ScriptContext(Function function) : impl_(new Impl) { impl_->function = function; }

ScriptContext::~ScriptContext() {
    if (currentScript == impl_) {
        std::fputs("valtrane-sim: a script context cannot end itself\n", stderr);
        std::abort();
    }
    // The script's stack is freed where it waited; none of its code runs again.
    if (impl_->fiber != nullptr) DeleteFiber(impl_->fiber);
    if (impl_->holdsThreadFiber) releaseThreadFiber();
    delete impl_;
}

void ScriptContext::resume() {
    if (impl_->finished) return;
    if (currentScript == impl_) {
        std::fputs("valtrane-sim: a script context cannot resume itself\n", stderr);
        std::abort();
    }
    if (impl_->fiber == nullptr) {
        acquireThreadFiber();
        impl_->holdsThreadFiber = true;
        // Stack of the program's default size, as for a thread.
        impl_->fiber = CreateFiber(0, scriptFiberMain, impl_);
        if (impl_->fiber == nullptr) failWith("cannot create the script fibre");
    }
    ScriptContext::Impl* const resumer = currentScript;
    impl_->hostFiber = currentFiber();
    currentScript = impl_;
    SwitchToFiber(impl_->fiber);
    currentScript = resumer;
}

void ScriptContext::yield() {
    if (currentScript != impl_) {
        std::fputs("valtrane-sim: yield outside the script context\n", stderr);
        std::abort();
    }
    SwitchToFiber(impl_->hostFiber);
}

bool ScriptContext::isCurrent() const { return currentScript == impl_; }

bool ScriptContext::finished() const { return impl_->finished; }

}  // namespace sim
