#include "sim/play/frame_pacer.h"

#include <thread>

namespace sim {

namespace {

constexpr std::uint32_t frozenClockFrameMs = 16;
// Further behind than this (the machine was busy, the process stopped): the
// schedule starts afresh rather than running frames unpaced to catch up.
constexpr std::chrono::milliseconds mostBehind{250};

}  // namespace

bool FramePacer::frameEnded(std::uint32_t tick) {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        lastTick_ = tick;
        due_ = now;
        return true;
    }
    std::uint32_t moved = tick - lastTick_;
    lastTick_ = tick;
    if (moved == 0) moved = frozenClockFrameMs;
    due_ += std::chrono::milliseconds(moved);
    if (now - due_ > mostBehind) due_ = now;
    return now <= due_;
}

void FramePacer::waitUntilDue() const { std::this_thread::sleep_until(due_); }

}  // namespace sim
