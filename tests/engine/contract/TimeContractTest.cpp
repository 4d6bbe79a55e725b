// Clocks and the time scale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/contract/ContractWorld.h"

namespace engine::contract {
namespace {

class TimeContract : public ContractWorld, public ::testing::Test {};

// Reads the clocks from inside the steps, as the game does.
class ClockReader : public Component {
  public:
    int fixedSteps = 0;
    int updates = 0;
    float fixedDelta = 0;
    float frameDelta = 0;
    float unscaledDelta = 0;
    // The same call gives the fixed step here and the frame's time in Update, which is why the two
    // readings are kept in separate fields.
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
    }
    void Update() override {
        ++updates;
        frameDelta = Time::deltaTime();
        unscaledDelta = Time::unscaledDeltaTime();
    }
};

TEST_F(TimeContract, TheScaleStopsScaledClocksAndFixedStepsOnly) {
    ClockReader& r = scene.CreateObject("car").AddComponent<ClockReader>();
    // Gets the first frame out of the way before anything is counted.
    Frame();
    struct Case {
        float scale;
        int fixedSteps;  // over 10 frames of 0.02 s
        // The third case repeats the first after the pause: still 10 steps and not 20, so paused
        // time is not caught up on.
        float frameDelta;
    } cases[] = {{1, 10, 0.02f}, {0, 0, 0}, {1, 10, 0.02f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Time::setTimeScale(c.scale);
        r.fixedSteps = r.updates = 0;
        // The clocks run on from case to case, so each case measures differences: 10 frames of
        // 0.02 s are 0.2 s of real time, and 0.2 s times the scale of game time.
        double gameTime = Time::time(), realTime = Time::realtimeSinceStartup();
        Frames(10);
        EXPECT_EQ(r.fixedSteps, c.fixedSteps);
        EXPECT_EQ(r.updates, 10);  // every-frame steps run on in the pause
        EXPECT_FLOAT_EQ(r.frameDelta, c.frameDelta);
        EXPECT_FLOAT_EQ(r.unscaledDelta, 0.02f);
        EXPECT_NEAR(Time::time() - gameTime, c.scale * 0.2, 1e-9);
        EXPECT_NEAR(Time::realtimeSinceStartup() - realTime, 0.2, 1e-9);
    }
    // The tutorial's readings of a pause and of running time.
    Time::setTimeScale(0);
    EXPECT_LT(Time::timeScale(), 0.1f);
    Time::setTimeScale(1);
    EXPECT_GT(Time::timeScale(), 0.9f);
}

TEST_F(TimeContract, TheFixedStepIsASettingAndIsTheDeltaInsideAPhysicsStep) {
    ClockReader& r = scene.CreateObject("turntable").AddComponent<ClockReader>();
    Time::setFixedDeltaTime(0.01f);
    Frame();
    r.fixedSteps = 0;
    // Each frame of 0.02 s holds two steps of 0.01 s, so 10 frames give 20.
    Frames(10);
    EXPECT_EQ(r.fixedSteps, 20);
    EXPECT_FLOAT_EQ(r.fixedDelta, 0.01f);
    EXPECT_FLOAT_EQ(r.frameDelta, 0.02f);
}

TEST_F(TimeContract, AScaleThatIsNotANumberIsRefused) {
    ClockReader& r = scene.CreateObject("car").AddComponent<ClockReader>();
    // NaN leaves the scale as it was, while a negative one becomes 0. A NaN that got through would
    // stay in any clock it was added to.
    Time::setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::setTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::setTimeScale(1);
    // Shows that the clocks still work after both attempts: 5 frames of 0.02 s give 0.1 s and 5
    // steps.
    Frames(5);
    EXPECT_EQ(r.fixedSteps, 5);
    EXPECT_NEAR(Time::time(), 0.1, 1e-9);
}

}  // namespace
}  // namespace engine::contract
