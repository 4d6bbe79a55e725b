/*
 * Checks the timer service step by step on a clock the test sets, then through its scene component
 * on the frame loop. Timers live under string keys: repeat, one-shot and count timers wait until
 * the next step to become active, while delay timers are active at once. Update runs the due
 * callbacks, and at a time scale of zero it runs none although the clock goes on. The component
 * tests use a service shared by the whole process, so they clear it and reset Time before they
 * end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/services/TimerManager.h"
#include "game/core/services/TimerService.h"

namespace game {
namespace {

// The service on a clock the test sets; Frame() runs one step at a given time.
class TimerServiceTest : public ::testing::Test {
  protected:
    void Frame(double at, float timeScale = 1) {
        now = at;
        timers.Update(timeScale);
    }
    // A handler that writes its name into `fired`.
    TimerManagerHandler Note(std::string name) {
        return [this, name](const TimerArgs&) { fired.push_back(name); };
    }
    // Frames from `from` to `to` (inclusive) every `step` seconds.
    void Frames(double from, double to, double step, float timeScale = 1) {
        // Repeated addition of a step such as 0.1 drifts by tiny amounts, so the small margin
        // keeps the last frame from being lost.
        for (double t = from; t <= to + 1e-9; t += step)
            Frame(t, timeScale);
    }

    double now = 0;
    // The service asks for the time through this lambda, so a test moves time by setting now, even
    // between steps. The member now is declared first and is therefore initialized before the
    // service.
    TimerService timers{[this] { return now; }};
    std::vector<std::string> fired;
    engine::LogCapture log;
};

TEST_F(TimerServiceTest, EmptyKeysAndNegativeDurationsAreRefused) {
    EXPECT_FALSE(timers.AddTimerRepeat("", 1, Note("a")));
    EXPECT_FALSE(timers.AddTimerRepeat("a", -1, Note("a")));
    EXPECT_FALSE(timers.AddTimer("b", -1, Note("b")));
    EXPECT_FALSE(timers.AddTimerCount("c", -1, {}));
    // Timers join at a step, so one is run before checking that the refused ones were not merely
    // waiting.
    Frame(1);
    EXPECT_FALSE(timers.IsRunning("a"));
    EXPECT_FALSE(timers.IsRunning("b"));

    // A negative delay runs at once and stores nothing; an empty key does not run.
    EXPECT_TRUE(timers.AddDelayTimer("d", -1, Note("d")));
    EXPECT_EQ(fired, std::vector<std::string>{"d"});
    EXPECT_FALSE(timers.IsRunning("d"));
    EXPECT_FALSE(timers.AddDelayTimer("", -1, Note("e")));
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerServiceTest, ARepeatCountsItsPeriodFromEachFiring) {
    now = 10.0;
    ASSERT_TRUE(timers.AddTimerRepeat("r", 1, Note("r")));
    // The next period starts at the actual firing and not at the planned time. Due at 11, the
    // timer fires at 11.3, so 12.2 is too early and 12.3 is the next firing.
    const struct {
        double at;
        size_t total;
    } frames[] = {{10.0, 0}, {10.9, 0}, {11.3, 1}, {12.2, 1}, {12.3, 2}, {13.3, 3}, {13.4, 3}};
    for (const auto& f : frames) {
        Frame(f.at);
        EXPECT_EQ(fired.size(), f.total) << "at " << f.at;
    }
}

TEST_F(TimerServiceTest, ADelayFiresOnlyAfterMoreThanItsDurationAndGoes) {
    now = 0;
    ASSERT_TRUE(timers.AddDelayTimer("d", 0.5, Note("d")));
    EXPECT_TRUE(timers.IsHaveTimer("d"));  // active at once
    // Exactly 0.5 s have passed here, which is not yet enough for a delay timer. An AddTimer
    // one-shot, by contrast, fires on reaching its duration.
    Frame(0.5);
    EXPECT_TRUE(fired.empty());
    Frame(0.51);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(timers.IsHaveTimer("d"));
    Frame(0.6);
    EXPECT_FALSE(timers.IsRunning("d"));
    EXPECT_EQ(fired.size(), 1u);
}

// A step with nothing due passes over the timers by the earliest one's bound: every timer
// added since, wherever it goes, still fires on the step it falls due, to the exact reading.
TEST_F(TimerServiceTest, StepsWithNothingDueStillCatchEachTimerOnTime) {
    using Names = std::vector<std::string>;
    now = 10;
    ASSERT_TRUE(timers.AddTimer("far", 100, Note("far")));
    // Due at 12, this is the earliest known timer when the short delay is added at 11.99.
    ASSERT_TRUE(timers.AddTimer("exact", 2, Note("exact")));
    Frame(10);
    Frame(11.99);
    // Straight into the active table, due before the earliest timer known so far.
    ASSERT_TRUE(timers.AddDelayTimer("delay", 0.004, Note("delay")));
    // Only 0.003 s of the 0.004 s delay have passed. At 11.995 it is 0.005 s, so the delay must
    // fire there, well before the bound of 12.
    Frame(11.993);
    EXPECT_TRUE(fired.empty());
    Frame(11.995);
    EXPECT_EQ(fired, Names{"delay"});
    ASSERT_TRUE(timers.AddTimerRepeat("repeat", 0.5, Note("repeat")));
    Frame(12);  // elapsed exactly the duration
    EXPECT_EQ(fired, (Names{"delay", "exact"}));
    Frame(12.48);
    Frame(12.5);
    EXPECT_EQ(fired, (Names{"delay", "exact", "repeat"}));
    Frame(12.98);
    Frame(13);  // a period from its last firing
    EXPECT_EQ(fired, (Names{"delay", "exact", "repeat", "repeat"}));
    // Clearing must also forget the old bound, since the timers added next have due times of their
    // own.
    timers.ClearTimer();
    ASSERT_TRUE(timers.AddTimerCount("count", 2, {}));
    ASSERT_TRUE(timers.AddTimer("late", 1, Note("late")));
    Frame(13.5);
    Frame(13.98);
    // The count timer has no handler, so its ticks add nothing to the four names already recorded.
    EXPECT_EQ(fired.size(), 4u);
    Frame(14);
    EXPECT_EQ(fired.back(), "late");
}

TEST_F(TimerServiceTest, TimersDueDuringAPauseFireOnceOnTheFirstRunningFrame) {
    now = 10;
    timers.AddTimerRepeat("repeat", 1, Note("repeat"));
    timers.AddDelayTimer("delay", 2, Note("delay"));
    timers.AddTimerCount("count", 3, [this](int count, const TimerArgs&) {
        fired.push_back("count" + std::to_string(count));
    });
    // The clock runs for ten seconds at time scale 0, so all three timers fall due while nothing
    // may fire.
    Frames(10.0, 20.0, 0.1, 0);
    EXPECT_TRUE(fired.empty());
    Frame(20.05);
    // The delay timer was active at once, so it runs before the two that joined later.
    EXPECT_EQ(fired, (std::vector<std::string>{"delay", "repeat", "count0"}));
    Frames(20.1, 20.9, 0.1);
    EXPECT_EQ(fired.size(), 3u);  // nothing made up
    // The repeat counts again from its late firing at 20.05, so 21.05 is its next time.
    Frame(21.05);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.back(), "repeat");
    EXPECT_FALSE(timers.IsRunning("delay"));
    EXPECT_FALSE(timers.IsRunning("count"));
}

TEST_F(TimerServiceTest, AddedTimersJoinAtTheNextStepAndDestroyedOnesLeaveThere) {
    timers.AddTimerRepeat("k", 5, Note("k"));
    // IsHaveTimer sees only active timers, while IsRunning also counts those waiting to join or
    // marked to leave.
    EXPECT_FALSE(timers.IsHaveTimer("k"));
    Frame(0.1);
    EXPECT_TRUE(timers.IsHaveTimer("k"));
    EXPECT_TRUE(timers.Destroy("k"));
    EXPECT_FALSE(timers.IsHaveTimer("k"));
    // Destroy only marks the timer. It leaves the table at the next step, and until then IsRunning
    // still reports it.
    EXPECT_TRUE(timers.IsRunning("k"));
    Frame(0.2);
    EXPECT_FALSE(timers.IsRunning("k"));
    // Destroying an unknown key also returns true, so the result does not tell whether a timer
    // existed.
    EXPECT_TRUE(timers.Destroy("never-added"));

    // Destroy then add in one frame keeps the new timer; add then destroy leaves none.
    timers.AddTimerRepeat("a", 5, Note("a"));
    Frame(0.3);
    // The last call for a key within a frame decides: "a" is destroyed and then added, so it
    // lives, while "b" is added and then destroyed, so it does not.
    timers.Destroy("a");
    timers.AddTimerRepeat("a", 5, Note("a2"));
    timers.AddTimerRepeat("b", 5, Note("b"));
    timers.Destroy("b");
    Frame(0.4);
    EXPECT_TRUE(timers.IsHaveTimer("a"));
    EXPECT_FALSE(timers.IsRunning("b"));
}

TEST_F(TimerServiceTest, AReplacedKeyKeepsItsPlaceInTheRunOrder) {
    for (const char* key : {"a", "b", "c"})
        timers.AddTimerRepeat(key, 0, Note(key));
    // This step makes the three timers active, so that the next add for "b" replaces a running
    // timer and not a waiting one.
    Frame(1);
    timers.AddTimerRepeat("b", 0, Note("B"));
    timers.AddTimerRepeat("d", 0, Note("d"));
    // Drops the names from the first step, leaving only the order of the second to compare.
    fired.clear();
    Frame(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "B", "c", "d"}));
}

TEST_F(TimerServiceTest, ACallbackDestroyingALaterTimerDoesNotStopItThisFrame) {
    timers.AddTimerRepeat("first", 0, [this](const TimerArgs&) {
        fired.push_back("first");
        // The second timer is due in this same step and still runs. The destroy takes hold at the
        // next step, so Frame(2) records only "first".
        timers.Destroy("second");
    });
    timers.AddTimerRepeat("second", 0, Note("second"));
    Frame(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "second"}));
    Frame(2);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.back(), "first");
    EXPECT_FALSE(timers.IsRunning("second"));
}

TEST_F(TimerServiceTest, ACallbackWhoseOwnerDiedIsSkippedButTheTimerStillEnds) {
    auto owner = std::make_shared<engine::LifeToken>();
    TimerManagerHandler handler = Note("owned");
    handler.owner = owner;
    // Both timers share one owner token, so marking it dead silences both callbacks at once.
    timers.AddTimer("once", 1, handler);
    timers.AddTimerRepeat("again", 1, handler);
    owner->alive = false;
    Frame(1);
    Frame(1.5);
    EXPECT_TRUE(fired.empty());
    // A dead owner only suppresses the call. The one-shot still ends at its time and the repeat
    // goes on running silently.
    EXPECT_FALSE(timers.IsRunning("once"));
    EXPECT_TRUE(timers.IsRunning("again"));
    // A null target counts as valid.
    EXPECT_DOUBLE_EQ(TimerService::IsTargetValid(nullptr), true);
}

TEST_F(TimerServiceTest, ACountDownTicksEachSecondAndEndsWithZero) {
    std::vector<int> counts;
    std::vector<int> seenArgs;
    now = 100;
    timers.AddTimerCount(
        "c", 3,
        [&](int count, const TimerArgs& args) {
            counts.push_back(count);
            seenArgs.push_back(std::any_cast<int>(args.at(0)));
        },
        TimerArgs{7});
    Frames(100.1, 104.0, 0.1);
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(seenArgs, (std::vector<int>{7, 7, 7, 7}));
    EXPECT_FALSE(timers.IsRunning("c"));
}

TEST_F(TimerServiceTest, AOneShotThatReArmsItsOwnKeyKeepsTheNewTimer) {
    // Frames every 0.25 s up to 3.6 s: a one-shot of 1 s fires at 1, 2 and 3; a delay of 1 s
    // (strictly more than its duration) at 1.25 and 2.5.
    const struct {
        const char* name;
        bool delay;
        int runs;
    } cases[] = {{"AddTimer", false, 3}, {"AddDelayTimer", true, 2}};
    for (const auto& c : cases) {
        int runs = 0;
        // The handler refers to itself and to the run counter by reference, so both must outlive
        // every timer that holds a copy.
        TimerManagerHandler rearm = [&](const TimerArgs&) {
            ++runs;
            if (c.delay) {
                // The key is added again while its own timer is firing. The ending of the old
                // timer must not remove the new one.
                timers.AddDelayTimer("self", 1, rearm);
            } else {
                timers.AddTimer("self", 1, rearm);
            }
        };
        now = 0;
        if (c.delay) {
            timers.AddDelayTimer("self", 1, rearm);
        } else {
            timers.AddTimer("self", 1, rearm);
        }
        Frames(0.25, 3.6, 0.25);
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_TRUE(timers.IsHaveTimer("self")) << c.name;
        // Needed before the next round: the waiting timer holds references to this round's locals,
        // which are about to go.
        timers.ClearTimer();
    }
}

TEST_F(TimerServiceTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    // The timer that throws comes first, so the second one firing shows that the step went on
    // after the exception.
    timers.AddTimer("bad", 0, [](const TimerArgs&) { throw std::runtime_error("boom"); });
    timers.AddTimer("good", 0, Note("good"));
    Frame(1);
    EXPECT_EQ(fired, std::vector<std::string>{"good"});
    EXPECT_TRUE(log.Contains("bad"));
    EXPECT_TRUE(log.Contains("boom"));
    // A throwing one-shot is still used up: after one more step its key is gone and it is not
    // tried again.
    Frame(2);
    EXPECT_FALSE(timers.IsRunning("bad"));
}

TEST_F(TimerServiceTest, ClearingFromACallbackStopsTheRun) {
    timers.AddTimerRepeat("clear", 0, [this](const TimerArgs&) {
        fired.push_back("clear");
        // Unlike Destroy, a clear takes hold within the running step, so "later" does not fire
        // although it is due.
        timers.ClearTimer();
        // Added after the clear, this timer survives it but waits for the next step, even though a
        // delay timer is active at once.
        timers.AddDelayTimer("after", 0, Note("after"));
    });
    timers.AddTimerRepeat("later", 0, Note("later"));
    Frame(1);
    EXPECT_EQ(fired, std::vector<std::string>{"clear"});
    Frame(2);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.back(), "after");

    timers.AddTimerRepeat("p.one", 9, Note("x"));
    timers.AddTimerRepeat("p.two", 9, Note("x"));
    timers.AddTimerRepeat("q", 9, Note("x"));
    // Moves the three timers into the active table, so the prefix clear is tested on active ones.
    Frame(3);
    timers.ClearTimerWithPrefix("p.");
    EXPECT_FALSE(timers.IsHaveTimer("p.one"));
    EXPECT_FALSE(timers.IsHaveTimer("p.two"));
    EXPECT_TRUE(timers.IsHaveTimer("q"));
}

TEST_F(TimerServiceTest, RefreshTimerSwapsTheCallbackOfAnActiveTimer) {
    timers.AddTimerRepeat("r", 1, Note("old"));
    // The timer is still waiting to join, so this swap is dropped. The one made after the step
    // replaces the callback.
    timers.RefreshTimer("r", Note("ignored while waiting"));
    Frame(0.5);
    timers.RefreshTimer("r", Note("new"));
    // The swap does not restart the period: the timer added at 0 still fires at 1.0.
    Frame(1.0);
    EXPECT_EQ(fired, std::vector<std::string>{"new"});
}

TEST_F(TimerServiceTest, FrameTriggersCountRunningFramesOnly) {
    for (int delay : {0, 1, 2, 3, 4}) {
        timers.CreateFrameTrigger(delay, [this, delay](const TimerArgs&) {
            fired.push_back(std::to_string(delay));
            if (delay == 0) {
                timers.CreateFrameTrigger(1,
                                          [this](const TimerArgs&) { fired.push_back("nested"); });
            }
        });
    }
    // A frame at time scale 0 does not count towards any trigger's delay.
    Frame(1, 0);
    EXPECT_TRUE(fired.empty());
    Frame(2);
    // Delays 0, 1 and 2 all end on the first running frame, 3 on the second and 4 on the third.
    // The trigger made inside a callback with delay 1 still runs in the same frame, after those
    // already there.
    EXPECT_EQ(fired, (std::vector<std::string>{"0", "1", "2", "nested"}));
    Frame(3);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.back(), "3");
    Frame(4);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.back(), "4");
}

TEST_F(TimerServiceTest, NamedTriggers) {
    std::vector<std::string> names;
    // A named trigger passes its own name as the first argument, which lets one handler serve
    // several triggers.
    auto note = [&](const TimerArgs& args) {
        names.push_back(std::any_cast<std::string>(args.at(0)));
    };
    EXPECT_TRUE(timers.CreateTimeTrigger("once", 1, note));
    // A name in use is refused here, where AddTimerRepeat would replace the timer under that key.
    EXPECT_FALSE(timers.CreateTimeTrigger("once", 1, note));
    EXPECT_TRUE(timers.CreateCountTrigger("thrice", 1, 3, note));
    // Steps run to 5 s, well past the third firing, so a trigger that did not stop would show in
    // the counts.
    Frames(0.5, 5, 0.5);
    EXPECT_EQ(std::count(names.begin(), names.end(), "once"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "thrice"), 3);
    EXPECT_FALSE(timers.IsRunning("thrice"));
    EXPECT_TRUE(timers.CreateTimeTrigger("once", 1, note));  // free again

    int calls = 0;
    // The gate needs two calls. The first only counts, the second runs the handler passed to it,
    // and the third runs nothing, so calls ends at 1.
    EXPECT_TRUE(timers.CreateTrigger("gate", 2));
    timers.Trigger("gate", [&](const TimerArgs&) { ++calls; });
    EXPECT_EQ(calls, 0);
    timers.Trigger("gate", [&](const TimerArgs&) { ++calls; });
    timers.Trigger("gate", [&](const TimerArgs&) { ++calls; });
    EXPECT_EQ(calls, 1);
}

// The scene's component drives the process-wide service from the frame clock.
TEST(TimerManagerComponent, StepsTheSharedServiceOnRealTimeAndStopsAtTimeScaleZero) {
    engine::Scene scene;
    engine::ManualClock clock;
    engine::FrameLoop loop(scene, clock);
    scene.CreateObject("Timers").AddComponent<TimerManager>();
    int fired = 0;
    TimerManager::AddTimerRepeat("component-test", 1, [&](const TimerArgs&) { ++fired; });
    // Timers follow real time and not scaled time, so the one-second timer becomes due during
    // these three seconds of pause but is held back.
    engine::Time::setTimeScale(0);
    for (int i = 0; i < 30; ++i)
        loop.StepManual(clock, 0.1);
    EXPECT_EQ(fired, 0);
    engine::Time::setTimeScale(1);
    loop.StepManual(clock, 0.1);
    // The first running frame fires it once, however many periods passed during the pause.
    EXPECT_EQ(fired, 1);
    // The shared service outlives this test and its timer refers to the local counter, so it must
    // be cleared before the test returns.
    TimerManager::ClearTimer();
    engine::Time::Reset();
}

TEST(TimerManagerComponent, ACallbackBoundToADestroyedObjectIsNotCalled) {
    engine::Scene scene;
    engine::ManualClock clock;
    engine::FrameLoop loop(scene, clock);
    scene.CreateObject("Timers").AddComponent<TimerManager>();
    engine::GameObject& panel = scene.CreateObject("Panel");
    int fired = 0;
    TimerManager::AddTimer("owned-by-panel", 0.5,
                           TimerManagerHandler(panel, [&](const TimerArgs&) { ++fired; }));
    // Adds 10 and not 1, so the total tells who fired: 10 means only this timer, 11 would mean
    // both.
    TimerManager::AddTimer("free", 0.5, [&](const TimerArgs&) { fired += 10; });
    // The panel is destroyed before its timer is due, so the binding must be checked at firing
    // time.
    scene.Destroy(panel);
    for (int i = 0; i < 10; ++i)
        loop.StepManual(clock, 0.1);
    EXPECT_EQ(fired, 10);
    // The timer of the destroyed panel ends at its time like any other; only its callback is
    // skipped.
    EXPECT_FALSE(TimerManager::IsRunning("owned-by-panel"));
    TimerManager::ClearTimer();
    engine::Time::Reset();
}

}  // namespace
}  // namespace game
