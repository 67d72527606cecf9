// The script context on Linux: a stack of its own, entered and left in user
// space on the host's own thread with Boost.Context's fcontext jumps, the way
// the Windows host switches fibres. resume and yield are one jump each: no
// second thread, no kernel, so a frame costs what its natives cost.
//
// fcontext rather than ucontext: swapcontext saves and restores the signal
// mask with a system call on every switch, and measured a few microseconds a
// round trip here against about ten nanoseconds for a pair of fcontext jumps.
//
// The sanitizers cannot see a switch of stacks by themselves; each one is
// announced to them (sanitizer_switch below). A context that is ended while
// its script waits is resumed once more and leaves from inside its yield for
// good, without returning into the plugin: its frames are dropped with its
// stack, as DeleteFiber drops a fibre's.
#include <sys/mman.h>
#include <unistd.h>

#include <boost/context/detail/fcontext.hpp>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "sim/host/script_context.h"

#if defined(__SANITIZE_ADDRESS__)
#define VALTRANE_ASAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VALTRANE_ASAN_FIBERS 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define VALTRANE_TSAN_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VALTRANE_TSAN_FIBERS 1
#endif
#endif

#if VALTRANE_ASAN_FIBERS
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#if VALTRANE_TSAN_FIBERS
#include <sanitizer/tsan_interface.h>
#endif

namespace sim {

namespace fcontext = boost::context::detail;

namespace {

// As much as a Windows fibre gets by default; pages are committed as the
// script touches them. Below it, one page that no access may reach.
constexpr std::size_t stackSize = std::size_t{1} << 20;

[[noreturn]] void failWith(const char* what) {
    std::fprintf(stderr, "valtrane-sim: %s\n", what);
    std::abort();
}

// The mapping of the last stack dropped on this thread, kept for the next
// context: a host that loads the plugin again and again (the scenario
// fuzzer, once per input) maps, faults in and unmaps a stack each time
// otherwise. A reused stack holds what the last script left on it, as memory
// a program is given may.
thread_local void* spareMapping = nullptr;

}  // namespace

struct ScriptContext::Impl {
    Function function = nullptr;
    void* mapping = nullptr;  // the guard page, then the stack
    std::size_t mappingSize = 0;
    void* stackBottom = nullptr;
    fcontext::fcontext_t script = nullptr;  // where the script goes on at the next resume
    fcontext::fcontext_t host = nullptr;    // where the host goes on at the next yield
    bool stopping = false;
    bool finished = false;
#if VALTRANE_ASAN_FIBERS
    void* scriptFakeStack = nullptr;
    void* hostFakeStack = nullptr;
    const void* hostStackBottom = nullptr;
    std::size_t hostStackSize = 0;
#endif
#if VALTRANE_TSAN_FIBERS
    void* scriptFiber = nullptr;
    void* hostFiber = nullptr;
#endif
};

namespace {

// The script context running on this thread, if any.
thread_local ScriptContext::Impl* currentScript = nullptr;

// Every switch, told to AddressSanitizer (which stack is in use, and each
// side's fake stack for use-after-return frames) and to ThreadSanitizer (which
// fibre runs; the switch orders everything before it before everything after
// it, as the strict turns do). Without a sanitizer they are empty.
namespace sanitizer_switch {

void toScript(ScriptContext::Impl& impl) {
#if VALTRANE_ASAN_FIBERS
    __sanitizer_start_switch_fiber(&impl.hostFakeStack, impl.stackBottom, stackSize);
#endif
#if VALTRANE_TSAN_FIBERS
    impl.hostFiber = __tsan_get_current_fiber();
    __tsan_switch_to_fiber(impl.scriptFiber, 0);
#endif
    (void)impl;
}

void arrivedOnScript(ScriptContext::Impl& impl) {
#if VALTRANE_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(impl.scriptFakeStack, &impl.hostStackBottom, &impl.hostStackSize);
#endif
    (void)impl;
}

// forGood: the script's stack is never entered again, and its fake stack goes.
void toHost(ScriptContext::Impl& impl, bool forGood) {
#if VALTRANE_ASAN_FIBERS
    __sanitizer_start_switch_fiber(forGood ? nullptr : &impl.scriptFakeStack, impl.hostStackBottom,
                                   impl.hostStackSize);
#endif
#if VALTRANE_TSAN_FIBERS
    __tsan_switch_to_fiber(impl.hostFiber, 0);
#endif
    (void)impl;
    (void)forGood;
}

void arrivedOnHost(ScriptContext::Impl& impl) {
#if VALTRANE_ASAN_FIBERS
    __sanitizer_finish_switch_fiber(impl.hostFakeStack, nullptr, nullptr);
#endif
    (void)impl;
}

}  // namespace sanitizer_switch

[[noreturn]] void leaveForGood(ScriptContext::Impl& impl) {
    impl.finished = true;
    sanitizer_switch::toHost(impl, true);
    fcontext::jump_fcontext(impl.host, nullptr);
    failWith("a finished script context was resumed");
}

void scriptEntry(fcontext::transfer_t from) {
    auto& impl = *static_cast<ScriptContext::Impl*>(from.data);
    impl.host = from.fctx;
    sanitizer_switch::arrivedOnScript(impl);
    if (!impl.stopping) impl.function();
    leaveForGood(impl);
}

void makeStack(ScriptContext::Impl& impl) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    impl.mappingSize = stackSize + page;
    if (spareMapping != nullptr) {
        impl.mapping = spareMapping;  // its guard page still guards
        spareMapping = nullptr;
    } else {
        impl.mapping = mmap(nullptr, impl.mappingSize, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
        if (impl.mapping == MAP_FAILED) {
            impl.mapping = nullptr;
            failWith("cannot map the script's stack");
        }
        if (mprotect(impl.mapping, page, PROT_NONE) != 0) failWith("cannot guard the script's stack");
    }
    impl.stackBottom = static_cast<char*>(impl.mapping) + page;
    // The stack grows down from its top.
    impl.script =
        fcontext::make_fcontext(static_cast<char*>(impl.stackBottom) + stackSize, stackSize, scriptEntry);
#if VALTRANE_TSAN_FIBERS
    impl.scriptFiber = __tsan_create_fiber(0);
#endif
}

void dropStack(ScriptContext::Impl& impl) {
    if (impl.mapping == nullptr) return;
#if VALTRANE_ASAN_FIBERS
    // Frames that never returned leave their red zones marked; the next
    // stack here, this one reused or a new mapping, must not inherit them.
    __asan_unpoison_memory_region(impl.stackBottom, stackSize);
#endif
#if VALTRANE_TSAN_FIBERS
    __tsan_destroy_fiber(impl.scriptFiber);
#endif
    if (spareMapping == nullptr) {
        spareMapping = impl.mapping;
    } else {
        munmap(impl.mapping, impl.mappingSize);
    }
    impl.mapping = nullptr;
}

}  // namespace

ScriptContext::ScriptContext(Function function) : impl_(new Impl) { impl_->function = function; }

ScriptContext::~ScriptContext() {
    if (currentScript == impl_) failWith("a script context cannot end itself");
    if (impl_->mapping != nullptr && !impl_->finished) {
        impl_->stopping = true;
        resume();
    }
    dropStack(*impl_);
    delete impl_;
}

void ScriptContext::resume() {
    if (impl_->finished) return;
    if (currentScript == impl_) failWith("a script context cannot resume itself");
    if (impl_->mapping == nullptr) makeStack(*impl_);
    ScriptContext::Impl* const resumer = currentScript;
    currentScript = impl_;
    sanitizer_switch::toScript(*impl_);
    const fcontext::transfer_t back = fcontext::jump_fcontext(impl_->script, impl_);
    impl_->script = back.fctx;
    sanitizer_switch::arrivedOnHost(*impl_);
    currentScript = resumer;
}

// Here the runtime itself answers which fibre runs (Runtime::scriptFibre).
void ScriptContext::resumeReplacedBy(ScriptContext&) { resume(); }

void ScriptContext::yield() {
    if (currentScript != impl_) failWith("yield outside the script context");
    sanitizer_switch::toHost(*impl_, false);
    const fcontext::transfer_t from = fcontext::jump_fcontext(impl_->host, nullptr);
    impl_->host = from.fctx;
    sanitizer_switch::arrivedOnScript(*impl_);
    if (impl_->stopping) leaveForGood(*impl_);
}

bool ScriptContext::isCurrent() const { return currentScript == impl_; }

bool ScriptContext::finished() const { return impl_->finished; }

}  // namespace sim
