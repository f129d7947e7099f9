// The window loop's frame cap, driven by a simulated clock: work per frame plus the answered
// wait is what the loop sleeps, so the frames counted in a simulated second are its rate.

#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"
#include "engine/platform/WindowFit.h"

namespace {

// Frames completed in `seconds` of simulated time, each doing `work` seconds of drawing.
int FramesIn(double seconds, double work, int target) {
    engine::FramePacer pacer(target);
    double now = 0;
    int frames = 0;
    while (true) {
        now += work;
        if (now > seconds + 1e-9) {  // 40 frames of 0.025 s end at 1.0000000000000002
            return frames;
        }
        ++frames;
        now += pacer.FrameEnded(now);
    }
}

TEST(FramePacerTest, FastFramesAreHeldAtTheTargetAndSlowOnesAreNotDelayed) {
    struct Case {
        double work;
        int target;
        int low, high;
    };
    const Case cases[] = {
        {0.0005, 60, 59, 61},    // a still picture on a display without v-sync
        {0.004, 60, 59, 61},     //
        {0.0005, 30, 29, 31},    //
        {0.004, 120, 119, 121},  //
        {0.025, 60, 40, 40},     // slower than the target: never waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.work << " s a frame at " << c.target);
        const int n = FramesIn(1.0, c.work, c.target);
        EXPECT_GE(n, c.low);
        EXPECT_LE(n, c.high);
    }
}

TEST(FramePacerTest, AStallIsNotFollowedByABurstOfFrames) {
    engine::FramePacer pacer(60);
    double now = 0.001;
    for (int i = 0; i < 10; ++i) {
        now += pacer.FrameEnded(now) + 0.001;
    }
    now += 0.5;  // the window was dragged, a debugger stopped the process
    EXPECT_EQ(pacer.FrameEnded(now), 0.0);
    now += 0.001;
    EXPECT_NEAR(pacer.FrameEnded(now), pacer.frameBudget() - 0.001, 1e-9)
        << "the beat restarts at the late frame";
}

TEST(WindowFitTest, TheWindowShrinksKeepingItsShapeOnlyWhenTheDisplayIsTooSmall) {
    struct Case {
        int usableW, usableH;
        int width, height;
    };
    const int room1080 = 1080 - engine::kWindowDecorationAllowance;
    const Case cases[] = {
        {2560, 1440, 648, 1152},                            // fits as it is
        {1920, 1080, room1080 * 648 / 1152, room1080},      // 36 px too high at 1080
        {1920, 1040, (1040 - 48) * 648 / 1152, 1040 - 48},  // a task bar takes some
        {500, 2000, 500, 500 * 1152 / 648},                 // too narrow
        {0, 0, 648, 1152},                                  // display unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usableW << " x " << c.usableH);
        const engine::WindowSize s = engine::FitWindowToDisplay(648, 1152, c.usableW, c.usableH);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
}

}  // namespace
