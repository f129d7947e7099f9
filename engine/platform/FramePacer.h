#pragma once
// Keeps the window's frame loop at its target rate when the swap does not wait for the
// display (v-sync off, or not honoured, as on a virtual display): after each frame it answers
// how long to sleep before the next one starts. Frames are due on a fixed beat of
// 1 / targetFrameRate seconds; a frame that ends late moves the beat to now, so a stall is
// never followed by a burst of catch-up frames. With a working v-sync the swap already waits,
// the answers stay near zero and the pacer changes nothing.

namespace engine {

class FramePacer {
public:
    explicit FramePacer(int targetFrameRate);

    // now: a monotonic clock in seconds, read when the frame's work (and its swap) is done.
    // Answers the seconds to wait before the next frame, 0 or more.
    double FrameEnded(double now);

    double frameBudget() const { return m_budget; }

private:
    double m_budget;
    double m_nextDue = 0;
    bool m_started = false;
};

}  // namespace engine
