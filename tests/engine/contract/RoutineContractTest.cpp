// Routines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "tests/engine/contract/ContractWorld.h"

namespace engine::contract {
namespace {

using ::testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so the world that ContractWorld brings (scene,
// Frame, Frames) is not carried from one test to the next.
class RoutineContract : public ContractWorld, public ::testing::Test {};

class Owner : public Component {
  public:
    std::vector<std::string> out;
    std::vector<long> frames;
    Routine Digits() {
        for (int digit = 0; digit < 3; ++digit) {
            out.push_back(std::to_string(digit));
            frames.push_back(Time::frameCount());
            co_await wait::Seconds(0.55);
        }
    }
    Routine Wait(double seconds) {
        co_await wait::Seconds(seconds);
        frames.push_back(Time::frameCount());
    }
    // Pushes once inside the starting call and once per frame after it, so n frames leave n + 1
    // entries. The tag is taken by value because the coroutine frame keeps its own copy; a
    // reference to a temporary string would dangle after the first suspension.
    Routine Loop(std::string tag) {
        for (;;) {
            out.push_back(tag);
            co_await wait::NextFrame();
        }
    }
    // The throw sits behind a wait, so it leaves the routine while a frame resumes it and not
    // inside StartCoroutine.
    Routine Failing() {
        out.push_back("before");
        co_await wait::NextFrame();
        throw std::runtime_error("decode failed");
    }
};

TEST_F(RoutineContract, StartingRunsAtOnceAndEachTimedWaitEndsInTheFirstFrameItHasPassed) {
    Owner& o = scene.CreateObject("timer").AddComponent<Owner>();
    o.StartCoroutine(o.Digits());
    EXPECT_THAT(o.out, ElementsAre("0"));  // inside the starting call
    // The third wait would end at 1.65 s, frame 99, so 70 frames show exactly three entries.
    Frames(70, 1.0 / 60);
    EXPECT_THAT(o.frames, ElementsAre(0, 33, 66));  // at 0, 0.55 and 1.1 s
}

TEST_F(RoutineContract, TimedWaitsResumeInTheFrameTheirTimeIsReached) {
    // The frame is the wait divided by the frame time, rounded up: 0.05 / 0.02 = 2.5 gives 3. A
    // wait of zero still costs one frame. Ten additions of 0.1 in double give slightly less than
    // 1.0, yet frame 10 is expected, so rounding must not cost an extra frame.
    struct Case {
        double wait;
        double dt;
        long frame;
    } cases[] = {{0.1, 0.02, 5}, {0.3, 0.1, 3},   {1.0, 0.1, 10},     {0.7, 0.1, 7},
                 {0.0, 0.02, 1}, {0.05, 0.02, 3}, {1.0, 1.0 / 60, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wait << " s at " << c.dt);
        // The expected frame numbers are absolute, so the count has to start from zero for each
        // case.
        Time::Reset();
        ContractWorld world;
        Owner& o = world.scene.CreateObject("o").AddComponent<Owner>();
        o.StartCoroutine(o.Wait(c.wait));
        world.Frames(static_cast<int>(c.frame) + 2, c.dt);
        EXPECT_THAT(o.frames, ElementsAre(c.frame));
    }
}

TEST_F(RoutineContract, ScaledWaitsHoldInThePauseAndFramesCountOn) {
    Owner& o = scene.CreateObject("o").AddComponent<Owner>();
    o.StartCoroutine(o.Wait(0.1));
    o.StartCoroutine("frames", o.Loop("frame"));
    // Two frames use up 0.04 s of the 0.1 s wait. The 20 paused frames add nothing to it, and the
    // remaining 0.06 s take three more, so it ends in frame 2 + 20 + 3 = 25. The loop has by then
    // pushed 1 + 2 + 20 = 23 times when the pause is checked.
    Frames(2);
    Time::setTimeScale(0);
    Frames(20);
    EXPECT_TRUE(o.frames.empty());
    EXPECT_EQ(o.out.size(), 23u);
    Time::setTimeScale(1);
    Frames(3);
    EXPECT_THAT(o.frames, ElementsAre(25));
}

TEST_F(RoutineContract, ARequestWaitResumesInTheFirstLaterFrameItIsDone) {
    Owner& o = scene.CreateObject("web").AddComponent<Owner>();
    bool done = true;  // already done when asked: the routine still waits for the next frame
    // The lambda captures nothing and gets its objects as parameters: captures would live in the
    // temporary lambda, which is gone before the first resume, while parameters are kept in the
    // coroutine frame.
    o.StartCoroutine([](Owner& self, bool& finished) -> Routine {
        co_await wait::Until([&] { return finished; });
        self.frames.push_back(Time::frameCount());
        finished = false;
        co_await wait::Until([&] { return finished; });
        self.frames.push_back(Time::frameCount());
    }(o, done));
    EXPECT_TRUE(o.frames.empty());
    Frames(4);
    // Set between frames 4 and 5, so the second wait ends in frame 5.
    done = true;
    Frames(2);
    EXPECT_THAT(o.frames, ElementsAre(1, 5));
}

TEST_F(RoutineContract, ByNameASecondStartRunsBesideTheFirstAndStopStopsAll) {
    Owner& o = scene.CreateObject("o").AddComponent<Owner>();
    o.StartCoroutine("Flash", o.Loop("a"));
    o.StartCoroutine("Flash", o.Loop("b"));
    o.StartCoroutine(o.Loop("object"));  // started as an object: out of reach of its name
    o.StopCoroutine("NotRunning");
    Frame();
    EXPECT_THAT(o.out, ElementsAre("a", "b", "object", "a", "b", "object"));
    o.StopCoroutine("Flash");
    o.StopCoroutine("Flash");  // stopping what is not running is harmless
    o.out.clear();
    Frame();
    EXPECT_THAT(o.out, ElementsAre("object"));
}

TEST_F(RoutineContract, RoutinesEndWithTheirOwnersObjectOrOnAnException) {
    struct Case {
        const char* name;
        void (*end)(Scene&, GameObject&);
    } cases[] = {
        {"deactivated", [](Scene&, GameObject& g) { g.SetActive(false); }},
        {"destroyed", [](Scene& s, GameObject& g) { s.Destroy(g); }},
        {"destroyed at once", [](Scene& s, GameObject& g) { s.DestroyImmediate(g); }},
        {"component destroyed",
         [](Scene& s, GameObject& g) { s.Destroy(*g.GetComponent<Owner>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& g = scene.CreateObject("o");
        Ref<GameObject> ref(&g);
        Owner& o = g.AddComponent<Owner>();
        o.StartCoroutine(o.Loop("x"));
        Frame();
        c.end(scene, g);
        // Destroy takes effect later in a frame, so the frames give it time to happen before the
        // count is read.
        Frames(2);
        EXPECT_EQ(scene.routines().size(), 0u);
        // Deactivating the object or destroying only its component leaves the object itself alive;
        // it is removed here so that the next case starts without it.
        if (ref) scene.DestroyImmediate(*ref);
    }
    LogCapture log;
    Owner& o = scene.CreateObject("o").AddComponent<Owner>();
    o.StartCoroutine("Download", o.Failing());
    o.StartCoroutine(o.Loop("other"));
    Frames(2);
    EXPECT_TRUE(log.Contains("decode failed"));
    EXPECT_EQ(scene.routines().size(), 1u);  // the other routine runs on
}

}  // namespace
}  // namespace engine::contract
