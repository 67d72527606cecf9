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
    // While the last run of a replaced context runs: the fibre that
    // GetCurrentFiber names meanwhile (its successor's).
    void* reportedFiber = nullptr;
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

// The thread block's record of the running fibre, which GetCurrentFiber reads
// and SwitchToFiber saves the running fibre's registers through: it must name
// the running fibre again before any switch.
void nameRunningFiber(void* fiber) { reinterpret_cast<NT_TIB*>(NtCurrentTeb())->FiberData = fiber; }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void CALLBACK scriptFiberMain(void* parameter) {
    auto& impl = *static_cast<ScriptContext::Impl*>(parameter);
    impl.function();
    impl.finished = true;
    if (impl.reportedFiber != nullptr) nameRunningFiber(impl.fiber);
    // A fibre's function must not return: that would end the whole thread.
    for (;;) SwitchToFiber(impl.hostFiber);
}

void createFiber(ScriptContext::Impl& impl) {
    if (impl.fiber != nullptr) return;
    acquireThreadFiber();
    impl.holdsThreadFiber = true;
    // Stack of the program's default size, as for a thread.
    impl.fiber = CreateFiber(0, scriptFiberMain, &impl);
    if (impl.fiber == nullptr) failWith("cannot create the script fibre");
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
    createFiber(*impl_);
    ScriptContext::Impl* const resumer = currentScript;
    impl_->hostFiber = currentFiber();
    currentScript = impl_;
    SwitchToFiber(impl_->fiber);
    currentScript = resumer;
}

// Script Hook V runs a replaced script's last pass with the new fibre as the
// thread's current one: the script sees GetCurrentFiber change. The fibre is
// named so once the pass is under way, inside its wait, and named right again
// before it switches away.
void ScriptContext::resumeReplacedBy(ScriptContext& successor) {
    createFiber(*successor.impl_);
    impl_->reportedFiber = successor.impl_->fiber;
    resume();
    impl_->reportedFiber = nullptr;
}

void ScriptContext::yield() {
    if (currentScript != impl_) {
        std::fputs("valtrane-sim: yield outside the script context\n", stderr);
        std::abort();
    }
    if (impl_->reportedFiber != nullptr) nameRunningFiber(impl_->fiber);
    SwitchToFiber(impl_->hostFiber);
    if (impl_->reportedFiber != nullptr) nameRunningFiber(impl_->reportedFiber);
}

bool ScriptContext::isCurrent() const { return currentScript == impl_; }

bool ScriptContext::finished() const { return impl_->finished; }

}  // namespace sim
