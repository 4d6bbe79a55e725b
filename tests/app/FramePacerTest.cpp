#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Runs `frames` frames that each take `work` seconds of the loop's own time, sleeping what the
// pacer asks after each; answers the frames per second.
double Pace(FramePacer& pacer, int frames, double work, double& now) {
    const double start = now;
    for (int i = 0; i < frames; ++i) {
        now += work;
        const double sleep = pacer.Wait(now);
        EXPECT_GE(sleep, 0);
        EXPECT_LE(sleep, pacer.period() + 1e-12);
        now += sleep;
    }
    return frames / (now - start);
}

TEST(FramePacer, WithoutVsyncAFastLoopRunsAtTheRefreshRate) {
    for (double hz : {60.0, 144.0}) {
        FramePacer pacer(hz, false);
        double now = 100;
        EXPECT_TRUE(pacer.capping());
        EXPECT_NEAR(Pace(pacer, 600, 0.0005, now), hz, hz * 0.01) << hz;
    }
    // An unknown refresh counts as 60 Hz.
    for (double unknown : {0.0, -1.0}) {
        FramePacer pacer(unknown, false);
        EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 60);
    }
}

TEST(FramePacer, ASlowLoopIsNeverHeldBack) {
    FramePacer pacer(60, false);
    double now = 0;
    EXPECT_NEAR(Pace(pacer, 100, 0.025, now), 40, 0.5);
    // After a long stall the pacer does not rush frames out to catch up.
    now += 5;
    pacer.Wait(now);
    EXPECT_GT(pacer.Wait(now + 0.001), 0.01);
}

TEST(FramePacer, AVsyncThatHoldsIsLeftAloneAndOneThatDoesNotIsCapped) {
    // The swap waits for the display: frames a period apart, the pacer never sleeps.
    FramePacer held(60, true);
    double now = 0;
    for (int i = 0; i < 300; ++i) {
        now += 1.0 / 60;
        EXPECT_EQ(held.Wait(now), 0);
    }
    EXPECT_FALSE(held.capping());
    // The driver accepted vsync but the swap returns at once: within about a second the pacer
    // caps, and from then on the loop runs at the refresh rate.
    FramePacer ignored(60, true);
    now = 0;
    for (int i = 0; i < 300 && !ignored.capping(); ++i) {
        now += 0.0037;
        EXPECT_EQ(ignored.Wait(now), 0);
    }
    EXPECT_TRUE(ignored.capping());
    EXPECT_LT(now, 1.1);
    EXPECT_NEAR(Pace(ignored, 300, 0.0037, now), 60, 0.6);
}

}  // namespace
}  // namespace app
