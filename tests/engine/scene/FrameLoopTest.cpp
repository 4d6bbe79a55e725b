/*
 * Steps a frame loop by hand with chosen frame lengths and checks what each frame sets off: fixed
 * steps, routine wake-ups, phase hooks and work queued for the frame's end. Tests set up
 * components, routines or hooks, step the loop through a ManualClock, then compare a counter or
 * log with the expected sequence. Starting a routine runs it up to its first wait inside the call,
 * so logs can hold entries before a frame is stepped. Time scale and frame count are static state
 * that outlives a single loop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameEnd.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

class Counter : public Component {
  public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

class FrameLoopTest : public ::testing::Test {
  protected:
    // A test may end with the time scale at 0; without the reset the next one could start paused.
    ~FrameLoopTest() override { Time::Reset(); }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            loop.StepManual(clock, dt);
    }
    Scene scene;
    ManualClock clock;
    // Declared after scene and clock because its initialiser uses both: members are built in this
    // order and destroyed in reverse.
    FrameLoop loop{scene, clock};
};

// The expected counts follow from a fixed step of 0.02 s. At scale 0.5 a 0.02 s frame adds only
// 0.01 s, so 10 frames give 5 steps. Four frames of 0.05 s make 0.2 s, or 10 steps; each frame is
// worth 2.5, so the remainder has to carry over to the next.
TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
    auto& counter = scene.CreateObject("c").AddComponent<Counter>();
    Frames(1, 0.02);  // Start
    counter.fixed = 0;
    struct Case {
        float scale;
        double dt;
        int frames;
        int steps;
    } cases[] = {
        {1.0f, 0.02, 10, 10}, {0.5f, 0.02, 10, 5}, {0.0f, 0.02, 10, 0}, {1.0f, 0.05, 4, 10}};
    for (const Case& c : cases) {
        Time::setTimeScale(c.scale);
        counter.fixed = 0;
        Frames(c.frames, c.dt);
        EXPECT_EQ(counter.fixed, c.steps) << "scale " << c.scale << " dt " << c.dt;
    }
}

// Two frames of 0.25 s, the second at scale 0: scaled time stays at 0.25 while real time reaches
// 0.5, and the paused frame still counts. 0.25 is exact in binary, so the sums carry no rounding.
TEST_F(FrameLoopTest, PauseStopsScaledTimeButNotRealTime) {
    Frames(1, 0.25);
    Time::setTimeScale(0);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.25);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 0.5);
    EXPECT_EQ(Time::frameCount(), 2);
}

class Runner : public Component {
  public:
    std::vector<std::string> log;
    Routine Scaled() {
        co_await wait::Seconds(1);
        log.push_back("scaled");
    }
    Routine Unscaled() {
        co_await wait::UnscaledSeconds(1);
        log.push_back("unscaled");
    }
    // The tag is taken by value so that it is copied into the coroutine's own state; a reference
    // to the caller's temporary would dangle after the first wait.
    Routine Ticker(std::string tag) {
        for (;;) {
            log.push_back(tag);
            co_await wait::NextFrame();
        }
    }
    Routine Steps() {
        log.push_back("0");
        co_await wait::Seconds(0.55);
        log.push_back("1");
        co_await Nested();
        log.push_back("3");
    }
    Routine Nested() {
        co_await wait::Seconds(0.55);
        log.push_back("2");
    }
    Routine Failing() {
        // Waiting first moves the throw out of StartCoroutine and into the next stepped frame.
        co_await wait::NextFrame();
        throw std::runtime_error("routine broke");
    }
};

TEST_F(FrameLoopTest, ScaledWaitHoldsDuringPauseUnscaledRunsOn) {
    auto& r = scene.CreateObject("r").AddComponent<Runner>();
    r.StartCoroutine(r.Scaled());
    r.StartCoroutine(r.Unscaled());
    Time::setTimeScale(0);
    // 70 frames of 1/60 s are about 1.17 s, enough for either one-second wait, so only the pause
    // can hold the scaled one back.
    Frames(70);
    EXPECT_THAT(r.log, ::testing::ElementsAre("unscaled"));
    Time::setTimeScale(1);
    Frames(70);
    EXPECT_THAT(r.log, ::testing::ElementsAre("unscaled", "scaled"));
}

TEST_F(FrameLoopTest, RoutineRunsAtOnceThenAtEachWaitIncludingNested) {
    auto& r = scene.CreateObject("r").AddComponent<Runner>();
    r.StartCoroutine(r.Steps());
    EXPECT_THAT(r.log, ::testing::ElementsAre("0"));
    Frames(27, 0.02);  // 0.54 s
    EXPECT_EQ(r.log.size(), 1u);
    Frames(1, 0.02);
    EXPECT_THAT(r.log, ::testing::ElementsAre("0", "1"));
    // 56 frames in all make 1.12 s, which is past the end of the nested wait whether it counts
    // from 0.55 or from 0.56. The outer routine goes on in the frame its nested one ends, so "2"
    // and "3" arrive together.
    Frames(28, 0.02);
    EXPECT_THAT(r.log, ::testing::ElementsAre("0", "1", "2", "3"));
}

// A wait written as a float lasts the seconds written, not its binary value (0.55f is a little
// above 0.55): where those seconds end on a frame boundary, the routine resumes in that frame,
// also after several waits in a row.
class FloatWaiter : public Component {
  public:
    std::vector<long> resumed;
    Routine Steps(float step, int count) {
        for (int i = 0; i < count; ++i) {
            co_await wait::Seconds(step);
            resumed.push_back(Time::frameCount());
        }
    }
    Routine UnscaledStep(float step) {
        co_await wait::UnscaledSeconds(step);
        resumed.push_back(Time::frameCount());
    }
};

// The frame numbers are the wait divided by the frame length, rounded up: 0.55 s at 60 frames a
// second is exactly 33, and three in a row must give 66 and 99 without slipping a frame. 0.56 s
// comes to 33.6, hence 34.
TEST_F(FrameLoopTest, AFloatWaitEndsInTheFrameItsWrittenSecondsReach) {
    struct Case {
        float step;
        double frame;
        std::vector<long> frames;
    } cases[] = {
        {0.55f, 1.0 / 60, {33, 66, 99}},  // the race countdown's digits
        {0.4f, 1.0 / 60, {24, 48}},
        {0.1f, 0.02, {5, 10, 15}},
        {0.56f, 1.0 / 60, {34, 68}},  // between two frames: the later one
    };
    for (const Case& c : cases) {
        Scene own;
        ManualClock ownClock;
        FrameLoop ownLoop{own, ownClock};
        auto& w = own.CreateObject("w").AddComponent<FloatWaiter>();
        w.StartCoroutine(w.Steps(c.step, static_cast<int>(c.frames.size())));
        for (int i = 0; i < 120; ++i)
            ownLoop.StepManual(ownClock, c.frame);
        EXPECT_EQ(w.resumed, c.frames) << "step " << c.step;
    }
    // The fixture's loop was built before the cases ran their frames, so the count must go back to
    // zero for the wait to end in frame 33.
    Time::Reset();
    auto& w = scene.CreateObject("w").AddComponent<FloatWaiter>();
    w.StartCoroutine(w.UnscaledStep(0.55f));
    Time::setTimeScale(0);
    Frames(40);
    EXPECT_THAT(w.resumed, ::testing::ElementsAre(33));
}

TEST_F(FrameLoopTest, StartingANameTwiceRunsTwoStoppingItStopsBoth) {
    auto& r = scene.CreateObject("r").AddComponent<Runner>();
    r.StartCoroutine("tick", r.Ticker("a"));
    r.StartCoroutine("tick", r.Ticker("b"));
    RoutineHandle unnamed = r.StartCoroutine(r.Ticker("u"));
    r.StopCoroutine("");  // an unnamed routine is out of reach of stop-by-name
    EXPECT_TRUE(r.IsRunning(unnamed));
    r.StopCoroutine(unnamed);
    // Starting the three routines has already logged a tag for each.
    r.log.clear();
    EXPECT_EQ(scene.routines().CountRunning(&r, "tick"), 2u);
    Frames(1);
    EXPECT_THAT(r.log, ::testing::ElementsAre("a", "b"));
    r.StopCoroutine("tick");
    r.StopCoroutine("not running");  // harmless
    Frames(2);
    EXPECT_EQ(r.log.size(), 2u);
}

// The single "a" comes from the start itself. Switching the object back on does not revive the
// routine, and its entry is gone from the scene's list.
TEST_F(FrameLoopTest, DeactivationEndsRoutinesForGood) {
    GameObject& o = scene.CreateObject("r");
    auto& r = o.AddComponent<Runner>();
    r.StartCoroutine("tick", r.Ticker("a"));
    o.SetActive(false);
    Frames(2);
    o.SetActive(true);
    Frames(2);
    EXPECT_THAT(r.log, ::testing::ElementsAre("a"));
    EXPECT_EQ(scene.routines().size(), 0u);
}

TEST_F(FrameLoopTest, DestroyedOwnerEndsRoutinesAndAThrowingRoutineIsLogged) {
    LogCapture log;
    GameObject& o = scene.CreateObject("r");
    auto& r = o.AddComponent<Runner>();
    r.StartCoroutine(r.Ticker("a"));
    r.StartCoroutine("bad", r.Failing());
    Frames(1);
    EXPECT_TRUE(log.Contains("routine broke"));
    scene.Destroy(o);
    Frames(3);
    EXPECT_EQ(scene.routines().size(), 0u);
}

class SelfStopper : public Component {
  public:
    int runs = 0;
    Routine Body() {
        for (;;) {
            ++runs;
            // The stop comes from inside the running body, which carries on to its co_await
            // afterwards, so the coroutine's state must outlive this call. It is then not resumed,
            // which leaves runs at 1.
            StopCoroutine("self");
            co_await wait::NextFrame();
        }
    }
};

TEST_F(FrameLoopTest, ARoutineMayStopItselfByName) {
    auto& s = scene.CreateObject("s").AddComponent<SelfStopper>();
    s.StartCoroutine("self", s.Body());
    Frames(3);
    EXPECT_EQ(s.runs, 1);
    EXPECT_EQ(scene.routines().size(), 0u);
}

// Hooks are added out of phase order to show that the phase decides, not the order of adding. A
// frame of 0.02 s holds one whole fixed step, so "physics" appears once.
TEST_F(FrameLoopTest, HooksRunInFramePhases) {
    std::vector<std::string> order;
    loop.AddHook(FrameLoop::Phase::Render, [&] { order.push_back("render"); });
    loop.AddHook(FrameLoop::Phase::Input, [&] { order.push_back("input"); });
    loop.AddHook(FrameLoop::Phase::FixedStep, [&] { order.push_back("physics"); });
    loop.AddHook(FrameLoop::Phase::EndOfFrame, [&] { order.push_back("commit"); });
    loop.AddHook(FrameLoop::Phase::Late, [&] { order.push_back("tweens"); });
    Frames(1, 0.02);
    EXPECT_THAT(order, ::testing::ElementsAre("input", "physics", "tweens", "commit", "render"));
}

TEST_F(FrameLoopTest, WorkForTheFrameEndRunsAfterTheFrameIsDrawn) {
    std::vector<std::string> order;
    loop.AddHook(FrameLoop::Phase::Render, [&] {
        order.push_back("render");
        FrameEnd::Queue([&] { order.push_back("end"); });
    });
    FrameEnd::Queue([&] {
        order.push_back("first");
        // Queued while the queue runs: the next frame's end.
        FrameEnd::Queue([&] { order.push_back("next frame"); });
        // Thrown after the nested Queue call: the error is logged, "end" still runs behind it, and
        // the entry queued just before survives to the next frame.
        throw std::runtime_error("broken");
    });
    LogCapture log;
    Frames(1);
    EXPECT_THAT(order, ::testing::ElementsAre("render", "first", "end"));
    EXPECT_TRUE(log.Contains("broken"));
    order.clear();
    Frames(1);
    EXPECT_THAT(order, ::testing::ElementsAre("render", "next frame", "end"));
    // The queue is static and its entries refer to the local order, so none may be left once the
    // test returns.
    FrameEnd::Clear();
}

// A run calls the hooks present when it began, in place: one removed meanwhile (by another or
// by itself) still runs this time, one added runs from the next frame.
TEST_F(FrameLoopTest, HooksChangedByAHookTakeEffectFromTheNextRun) {
    std::vector<std::string> order;
    // Declared ahead of the hooks because the first lambda reads both by reference when it runs,
    // by which time b holds its id.
    int a = 0, b = 0;
    a = loop.AddHook(FrameLoop::Phase::Late, [&] {
        order.push_back("a");
        loop.RemoveHook(b);
        loop.RemoveHook(a);
        loop.AddHook(FrameLoop::Phase::Late, [&] { order.push_back("c"); });
    });
    b = loop.AddHook(FrameLoop::Phase::Late, [&] { order.push_back("b"); });
    Frames(1, 0.02);
    EXPECT_THAT(order, ::testing::ElementsAre("a", "b"));
    Frames(1, 0.02);
    EXPECT_THAT(order, ::testing::ElementsAre("a", "b", "c"));
}

// A later phase of the same frame sees what an earlier phase's hook changed.
TEST_F(FrameLoopTest, HooksChangedInOnePhaseTakeEffectInTheLaterPhasesOfTheFrame) {
    std::vector<std::string> order;
    int late = loop.AddHook(FrameLoop::Phase::Late, [&] { order.push_back("removed"); });
    loop.AddHook(FrameLoop::Phase::Input, [&] {
        order.push_back("input");
        // late doubles as a flag: it is zeroed once the swap is made, so the second frame only
        // logs "input" and does not add another hook.
        if (late == 0) return;
        loop.RemoveHook(late);
        late = 0;
        loop.AddHook(FrameLoop::Phase::Late, [&] { order.push_back("added"); });
    });
    Frames(1, 0.02);
    EXPECT_THAT(order, ::testing::ElementsAre("input", "added"));
    Frames(1, 0.02);
    EXPECT_THAT(order, ::testing::ElementsAre("input", "added", "input", "added"));
}

}  // namespace
}  // namespace engine
