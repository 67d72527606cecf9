// The script context as a thread that runs only while the host waits for it:
// a strict hand-off, so exactly one side runs at any time and the sanitizers
// see ordinary mutex-ordered code.
#include <pthread.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "sim/host/script_context.h"

namespace sim {

struct ScriptContext::Impl {
    Function function = nullptr;
    pthread_t thread{};
    bool started = false;
    std::mutex mutex;
    std::condition_variable turnChanged;
    bool scriptsTurn = false;
    bool stopping = false;
    bool finished = false;
};

namespace {

thread_local ScriptContext::Impl* currentScript = nullptr;

// Ends the script thread without returning into the plugin's endless loop.
[[noreturn]] void endScriptThread(ScriptContext::Impl& impl, std::unique_lock<std::mutex>& lock) {
    impl.finished = true;
    impl.scriptsTurn = false;
    impl.turnChanged.notify_all();
    lock.unlock();
    pthread_exit(nullptr);
}

void* scriptThreadMain(void* argument) {
    auto& impl = *static_cast<ScriptContext::Impl*>(argument);
    currentScript = &impl;
    {
        std::unique_lock<std::mutex> lock(impl.mutex);
        impl.turnChanged.wait(lock, [&] { return impl.scriptsTurn; });
        if (impl.stopping) endScriptThread(impl, lock);
    }
    impl.function();
    std::unique_lock<std::mutex> lock(impl.mutex);
    impl.finished = true;
    impl.scriptsTurn = false;
    impl.turnChanged.notify_all();
    return nullptr;
}

}  // namespace

ScriptContext::ScriptContext(Function function) : impl_(new Impl) { impl_->function = function; }

ScriptContext::~ScriptContext() {
    if (impl_->started) {
        {
            std::unique_lock<std::mutex> lock(impl_->mutex);
            if (!impl_->finished) {
                impl_->stopping = true;
                impl_->scriptsTurn = true;
                impl_->turnChanged.notify_all();
                impl_->turnChanged.wait(lock, [&] { return !impl_->scriptsTurn; });
            }
        }
        pthread_join(impl_->thread, nullptr);
    }
    delete impl_;
}

void ScriptContext::resume() {
    if (impl_->finished) return;
    if (!impl_->started) {
        if (pthread_create(&impl_->thread, nullptr, scriptThreadMain, impl_) != 0) {
            std::fputs("valtrane-sim: cannot start the script thread\n", stderr);
            std::abort();
        }
        impl_->started = true;
    }
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->scriptsTurn = true;
    impl_->turnChanged.notify_all();
    impl_->turnChanged.wait(lock, [&] { return !impl_->scriptsTurn; });
}

void ScriptContext::yield() {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->scriptsTurn = false;
    impl_->turnChanged.notify_all();
    impl_->turnChanged.wait(lock, [&] { return impl_->scriptsTurn; });
    if (impl_->stopping) endScriptThread(*impl_, lock);
}

bool ScriptContext::isCurrent() const { return currentScript == impl_; }

bool ScriptContext::finished() const { return impl_->finished; }

}  // namespace sim
