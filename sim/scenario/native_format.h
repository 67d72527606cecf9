// A native call as the trace shows it (--natives): its name, hash, slots and
// result. Text arguments are shown as their text, not their address, so the
// trace stays the same from run to run.
#pragma once

#include "sim/common/trace_event.h"
#include "sim/host/sim_runtime.h"

namespace sim {

void describeNativeCall(const NativeCall& call, TraceFields& fields);

}  // namespace sim
