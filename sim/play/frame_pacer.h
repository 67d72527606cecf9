// Keeps the frames of a live session to the wall clock: the virtual clock
// moves on by the frame time in every frame, and the pacer lets as much real
// time pass. It only ever waits; no time of its own reaches the plugin or the
// world, so a session is the same whatever the machine's speed.
#pragma once

#include <chrono>
#include <cstdint>

namespace sim {

class FramePacer {
public:
    // A frame ended at the given virtual tick; it is due when the wall clock
    // has moved on as far as the virtual clock since the first frame. A frame
    // that moved the clock by nothing (frame-ms 0) is given 16 ms, so the
    // window still draws at a steady pace. Returns whether there is time to
    // draw it: a frame already late is not drawn, so that a machine too slow
    // to draw every frame still keeps the clock to real time.
    bool frameEnded(std::uint32_t tick);
    // Sleeps until the frame is due.
    void waitUntilDue() const;

private:
    using Clock = std::chrono::steady_clock;
    bool started_ = false;
    std::uint32_t lastTick_ = 0;
    Clock::time_point due_;
};

}  // namespace sim
