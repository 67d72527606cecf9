// Runs the plugin's script function on a context of its own, in strict turns
// with the host: the host resumes it, it runs until it yields (scriptWait).
// Both sides run on the host's thread: a stack switched in user space on
// Linux (script_context_fcontext.cpp), a fibre on Windows, as Script Hook V
// runs scripts (script_context_fiber.cpp).
#pragma once

namespace sim {

class ScriptContext {
public:
    using Function = void (*)();
    explicit ScriptContext(Function function);
    ~ScriptContext();  // ends the script wherever it waits
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    // Runs the script until its next yield (or its end). Host side only.
    void resume();
    // The last run of a context that successor replaced: as resume, but while
    // it runs the platform's current fibre is successor's (on Windows,
    // GetCurrentFiber answers successor's fibre; elsewhere the runtime answers
    // for it). successor need not have run yet.
    void resumeReplacedBy(ScriptContext& successor);
    // Gives control back to the host until the next resume. Script side only.
    void yield();
    // True on the script's own context.
    bool isCurrent() const;
    bool finished() const;

    struct Impl;  // the platform's own, in script_context_*.cpp

private:
    Impl* impl_;
};

}  // namespace sim
