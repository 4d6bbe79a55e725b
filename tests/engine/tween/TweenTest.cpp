/*
 * Steps a scene by hand, frame by frame, and checks where tweens and sequences stand after a known
 * amount of time. A test creates a tween on a target, Frames advances the loop, the shared
 * TweenManager attached to that loop moves the tween on, and the test reads the target back.
 * Expected values are worked out from the elapsed fraction under a linear ease. The later tests
 * cover targets that die during a step, loops, restarts and the timeline of a sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// TweenManager and Time hold state that outlives a test, so the fixture clears the manager before
// and after and resets Time at the end. A time scale of 0 left by one test would otherwise stop
// the scaled tweens of the next.
class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        TweenManager::Instance().Reset();
        // With a linear ease the fraction of time passed is the fraction of the way travelled, so
        // half the duration gives half the distance. It is set after Reset and before a test makes
        // its tweens.
        TweenManager::Instance().setDefaultEase(Ease::Linear);
        TweenManager::Instance().Attach(loop);
    }
    ~TweenTest() override {
        TweenManager::Instance().Reset();
        Time::Reset();
    }
    // Five frames at the default step make 0.25 s, enough to finish the 0.2 s tweens used below.
    void Frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i)
            loop.StepManual(clock, dt);
    }
    // Members are built in this order and loop refers to scene and clock, while object lives in
    // scene, so the order matters. The destructor body resets the manager while all of them still
    // exist.
    Scene scene;
    ManualClock clock;
    FrameLoop loop{scene, clock};
    GameObject& object = scene.CreateObject("o");
};

TEST_F(TweenTest, MovesOverItsDurationAndCompletesOnce) {
    int completions = 0;
    Tween::LocalMove(object.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Frames(5, 0.1);
    EXPECT_NEAR(object.transform().localPosition().x, 5, 1e-4);
    // These frames run to 1.5 s, half a second past the end: the value must stay at 10 and the
    // completion must not fire again.
    Frames(10, 0.1);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledRunsAtTimeScaleZeroAndScaledStops) {
    GameObject& other = scene.CreateObject("other");
    // SetUpdate(true) puts this tween on unscaled time. Five frames give it 0.25 s of its 0.2 s,
    // while the other tween gets none and stays at scale 1.
    Tween::Scale(object.transform(), 0, 0.2f).SetUpdate(true);
    Tween::Scale(other.transform(), 0, 0.2f);
    Time::setTimeScale(0);
    Frames(5);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(other.transform().localScale().x, 1);
    Time::setTimeScale(1);
    // The stopped tween resumes from its start: 0.1 s of 0.2 s takes the scale from 1 to 0.5.
    Frames(2);
    EXPECT_NEAR(other.transform().localScale().x, 0.5f, 1e-4);
}

// Two tweens run on one object, and the kill names the CanvasGroup, so the scale tween on the
// transform must survive. A plain kill does not run OnComplete, so the chained fade is never
// created and alpha stays at 0.4 after 0.4 s of 1 s.
TEST_F(TweenTest, KillingATargetLeavesItsValueAndRunsNothingAfter) {
    auto& group = object.AddComponent<CanvasGroup>();
    group.setAlpha(0);
    std::vector<std::string> log;
    Tween::Fade(group, 1, 1.0f).OnComplete([&] {
        log.push_back("complete");
        Tween::Fade(group, 0, 1.0f);  // the chained step
    });
    Tween::Scale(object.transform(), 2, 1.0f).OnComplete([&] { log.push_back("scale done"); });
    Frames(4, 0.1);
    EXPECT_EQ(Tween::Kill(group), 1);  // only the group's own tween
    float kept = group.alpha();
    EXPECT_NEAR(kept, 0.4f, 1e-4);
    Frames(20, 0.1);
    EXPECT_FLOAT_EQ(group.alpha(), kept);
    EXPECT_THAT(log, ElementsAre("scale done"));
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 2);
    EXPECT_EQ(Tween::Kill(group), 0);  // killing what is gone is harmless
}

// The comparisons are exact on purpose. Back eases overshoot, and start plus difference times ease
// may round to a value just beside the target, so the last step has to land on 1 or 0 itself,
// whatever the start.
TEST_F(TweenTest, FadesEndExactlyOnTheirTarget) {
    auto& group = object.AddComponent<CanvasGroup>();
    for (float start : {0.3f, 0.1f, 0.7f, 0.9f}) {
        group.setAlpha(start);
        Tween::Fade(group, 1, 0.2f).SetEase(Ease::OutBack);
        Frames(5);
        EXPECT_EQ(group.alpha(), 1.0f) << start;
        Tween::Fade(group, 0, 0.2f).SetEase(Ease::InBack);
        Frames(5);
        EXPECT_EQ(group.alpha(), 0.0f) << start;
    }
}

TEST_F(TweenTest, KillByIdAndByHandle) {
    int done = 0;
    Tween a = Tween::LocalMoveX(object.transform(), 5, 1).SetId("a").OnComplete([&] { ++done; });
    Tween b = Tween::LocalMoveY(object.transform(), 5, 1).OnComplete([&] { ++done; });
    Frames(2, 0.1);
    // The id was given to the first tween alone, hence a count of 1; the second is stopped through
    // its handle. After 0.2 s of 1 s x has reached 5 * 0.2 = 1 and stays there.
    EXPECT_EQ(Tween::KillById("a"), 1);
    b.Kill();
    EXPECT_FALSE(a.IsActive());
    Frames(20, 0.1);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(object.transform().localPosition().x, 1, 1e-4);
    // Killing with completion jumps to the end and completes.
    Tween c = Tween::LocalMoveX(object.transform(), 9, 1).OnComplete([&] { ++done; });
    // No frame runs between creation and this call, so both the jump to 9 and the completion
    // happen inside Kill.
    c.Kill(true);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 9);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RectTransformTweensDieWithTheirTransformTarget) {
    auto& rt = object.AddComponent<RectTransform>();
    Tween::AnchorPosY(rt, 100, 1);
    Frames(5, 0.1);
    // The tween was made on the RectTransform, but a kill aimed at the same object's Transform
    // finds it too. It stops at half of 100.
    EXPECT_EQ(Tween::Kill(object.transform()), 1);
    Frames(5, 0.1);
    EXPECT_NEAR(rt.anchoredPosition().y, 50, 1e-3);
}

// Each kind of target reads its start and writes its value through its own accessor: halfway
// through, the value stands halfway, on that value alone, and kill-by-target reaches the tween.
TEST_F(TweenTest, EachKindOfTargetMovesItsOwnValueFromWhereItStands) {
    // The parent stands at x = 10 so that world and local positions differ: the child's local x of
    // 1 is 11 in the world. Move to 21 is therefore at 16 halfway, while LocalMove from 1 to 3 is
    // at 2.
    object.transform().setLocalPosition({10, 0, 0});
    Transform& c = object.AddChild("child").transform();
    auto& rt = scene.CreateObject("rect").AddComponent<RectTransform>();
    auto& image = scene.CreateObject("image").AddComponent<Image>();
    auto& group = scene.CreateObject("group").AddComponent<CanvasGroup>();
    // Runs before each case, because the previous one was killed halfway and left its value there.
    auto reset = [&] {
        c.setLocalPosition({1, 2, 3});
        c.setLocalScale(Vector3(2));
        c.setLocalEulerAngles({0, 0, 0});
        rt.setAnchoredPosition({10, 20});
        rt.setSizeDelta({100, 50});
        image.setColor({1, 0, 0, 1});
        image.setFillAmount(1);
        group.setAlpha(1);
    };
    auto v3 = [](Vector3 v) { return std::vector<float>{v.x, v.y, v.z}; };
    auto v2 = [](Vector2 v) { return std::vector<float>{v.x, v.y}; };
    // make starts the tween, read returns the values to compare, and kill ends the tween through
    // its target. halfway must have as many entries as read returns.
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<std::vector<float>()> read;
        std::vector<float> halfway;
        std::function<int()> kill;
    };
    auto killT = [&] { return Tween::Kill(c); };
    const Case cases[] = {
        {"Move",
         [&] {
             return Tween::Move(c, {21, 2, 3}, 1);
         },
         [&] { return v3(c.position()); },
         {16, 2, 3},
         killT},
        {"MoveY",
         [&] { return Tween::MoveY(c, 4, 1); },
         [&] { return v3(c.position()); },
         {11, 3, 3},
         killT},
        {"LocalMove",
         [&] {
             return Tween::LocalMove(c, {3, 4, 5}, 1);
         },
         [&] { return v3(c.localPosition()); },
         {2, 3, 4},
         killT},
        {"LocalMoveX",
         [&] { return Tween::LocalMoveX(c, 5, 1); },
         [&] { return v3(c.localPosition()); },
         {3, 2, 3},
         killT},
        {"LocalMoveY",
         [&] { return Tween::LocalMoveY(c, 6, 1); },
         [&] { return v3(c.localPosition()); },
         {1, 4, 3},
         killT},
        {"Scale",
         [&] { return Tween::Scale(c, 4, 1); },
         [&] { return v3(c.localScale()); },
         {3, 3, 3},
         killT},
        {"Rotate",
         [&] {
             return Tween::Rotate(c, {0, 90, 0}, 1);
         },
         [&] { return v3(c.eulerAngles()); },
         {0, 45, 0},
         killT},
        {"LocalRotate",
         [&] {
             return Tween::LocalRotate(c, {0, 0, 60}, 1);
         },
         [&] { return v3(c.localEulerAngles()); },
         {0, 0, 30},
         killT},
        {"AnchorPos",
         [&] {
             return Tween::AnchorPos(rt, {30, 40}, 1);
         },
         [&] { return v2(rt.anchoredPosition()); },
         {20, 30},
         [&] { return Tween::Kill(rt.transform()); }},
        {"AnchorPosX",
         [&] { return Tween::AnchorPosX(rt, 30, 1); },
         [&] { return v2(rt.anchoredPosition()); },
         {20, 20},
         [&] { return Tween::Kill(rt); }},
        {"AnchorPosY",
         [&] { return Tween::AnchorPosY(rt, 40, 1); },
         [&] { return v2(rt.anchoredPosition()); },
         {10, 30},
         [&] { return Tween::Kill(rt); }},
        {"SizeDelta",
         [&] {
             return Tween::SizeDelta(rt, {200, 150}, 1);
         },
         [&] { return v2(rt.sizeDelta()); },
         {150, 100},
         [&] { return Tween::Kill(rt); }},
        {"Fade image",
         [&] { return Tween::Fade(image, 0, 1); },
         [&] {
             // Red is read along with alpha to show that a fade leaves the colour alone: red stays
             // 1 while alpha falls to 0.5.
             return std::vector<float>{image.color().r, image.color().a};
         },
         {1, 0.5f},
         [&] { return Tween::Kill(image); }},
        {"ColorTo",
         [&] {
             return Tween::ColorTo(image, {0, 0, 1, 1}, 1);
         },
         [&] {
             return std::vector<float>{image.color().r, image.color().b};
         },
         {0.5f, 0.5f},
         [&] { return Tween::Kill(image); }},
        {"Fill",
         [&] { return Tween::Fill(image, 0, 1); },
         [&] { return std::vector<float>{image.fillAmount()}; },
         {0.5f},
         [&] { return Tween::Kill(image); }},
        {"Fade group",
         [&] { return Tween::Fade(group, 0, 1); },
         [&] { return std::vector<float>{group.alpha()}; },
         {0.5f},
         [&] { return Tween::Kill(group); }},
    };
    for (const Case& k : cases) {
        reset();
        const std::vector<float> before = k.read();
        Tween tween = k.make();
        EXPECT_EQ(k.read(), before) << k.name;  // nothing moves before the next step
        Frames(5, 0.1);
        const std::vector<float> got = k.read();
        ASSERT_EQ(got.size(), k.halfway.size()) << k.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], k.halfway[i], 1e-3) << k.name << " value " << i;
        // Exactly one tween is expected, which also shows that no earlier case left one running on
        // the same target.
        EXPECT_EQ(k.kill(), 1) << k.name;
        Frames(2, 0.1);
        // Two more frames would move a live tween to 0.7 of its way, so an unchanged reading
        // proves that the kill took effect.
        EXPECT_EQ(k.read(), got) << k.name;
    }
}

TEST_F(TweenTest, DestroyedTargetIsDroppedSilently) {
    // Run under the sanitizers: the tween must not touch the freed object.
    int calls = 0;
    auto& image = object.AddComponent<Image>();
    Tween::Fade(image, 0, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Tween::LocalMove(object.transform(), {1, 1, 1}, 1).OnComplete([&] { ++calls; });
    Frames(2);
    int before = calls;
    // Destroy takes effect at the end of a frame, so the fade gets one more update first. The 30
    // frames cover 1.5 s, past both durations, and still neither completion may be counted.
    scene.Destroy(object);
    Frames(30);
    EXPECT_EQ(calls, before + 1);  // the update of the frame whose end destroyed it
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

// The Value tween is created first and so runs first. Its callback frees the victim while the fade
// and the scale are still waiting for their turn in the same step.
TEST_F(TweenTest, TargetDestroyedAtOnceByAnotherTweensCallbackIsNotTouched) {
    GameObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Image>();
    Tween::Value(0, 1, 1, [](float) {}).OnUpdate([&] {
        // Looking the victim up by name gives null once it is gone, so the callback does nothing
        // in later frames. After 0.15 s of 1 s this tween is the one left active.
        if (GameObject* v = scene.Find("victim")) scene.DestroyImmediate(*v);
    });
    Tween::Fade(*victim.GetComponent<Image>(), 0, 1);
    Tween::Scale(victim.transform(), 0, 1);
    Frames(3);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
}

// The callback sits at 0.1 s, between the two moves, and destroys the target of the finished first
// one. That ends the whole sequence: the second move never starts although its own target is
// alive, and 20 frames go well past the 0.2 s timeline.
TEST_F(TweenTest, SequenceDiesWithATargetDestroyedByOneOfItsCallbacks) {
    GameObject& victim = scene.CreateObject("victim");
    bool late = false;
    Sequence::Create()
        .Append(Tween::LocalMoveX(victim.transform(), 1, 0.1f))
        .AppendCallback([&] { scene.DestroyImmediate(victim); })
        .Append(Tween::LocalMoveX(object.transform(), 1, 0.1f))
        .AppendCallback([&] { late = true; });
    Frames(20);
    EXPECT_FALSE(late);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 0);
}

TEST_F(TweenTest, CallbacksMayKillEverythingMidStep) {
    int later = 0;
    // This tween ends in the second frame, at 2 * 0.05 s, and kills all tweens while the manager
    // is still stepping through them.
    Tween::Value(0, 1, 0.1f, [](float) {}).OnComplete([] { TweenManager::Instance().KillAll(); });
    Tween::Value(0, 1, 1, [&](float) { ++later; });
    Frames(5);
    EXPECT_EQ(later, 1);  // the first frame only: the kill came before its turn in the second
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

// Deactivating the object does not pause its tweens: ten frames of 0.1 s carry y all the way to
// 100.
TEST_F(TweenTest, RunsOnInactiveTargets) {
    object.SetActive(false);
    Tween::LocalMoveY(object.transform(), 100, 1);
    Frames(10, 0.1);
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 100);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenItStarts) {
    Tween::Move(object.transform(), {10, 0, 0}, 0.5f).SetDelay(0.5f);
    object.transform().setPosition({4, 0, 0});  // placed after the tween was made
    // These five frames use up the delay, and the tween must not have moved anything yet.
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(object.transform().position().x, 4);
    Frames(3, 0.1);
    // 0.3 s of 0.5 s is 0.6 of the way from 4 to 10, which gives 7.6. A start read at creation,
    // when x was 0, would give 6.
    EXPECT_NEAR(object.transform().position().x, 4 + 6 * 0.6f, 1e-3);
}

TEST_F(TweenTest, YoyoPassesCountSingleTripsAndCompleteAfterTheLast) {
    int steps = 0, done = 0;
    object.transform().setLocalScale(Vector3(0.8f));
    Tween::Scale(object.transform(), 1, 0.3f)
        .SetLoops(100, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++done; });
    // One trip takes 0.3 s, so 100 trips last 30 s, or 300 frames. After 299 of them the last trip
    // is still under way, and one more frame must finish it.
    Frames(299, 0.1);
    EXPECT_EQ(done, 0);
    Frames(1, 0.1);
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(object.transform().localScale().x, 0.8f, 1e-4);  // an even count ends at the start
}

// A loop count of -1 never runs out. After 2.5 s two passes are complete and the third, begun
// again from 0, is halfway to 10.
TEST_F(TweenTest, RestartLoopsAndEndlessLoops) {
    Tween t = Tween::LocalMoveX(object.transform(), 10, 1).SetLoops(-1);
    Frames(25, 0.1);
    EXPECT_NEAR(object.transform().localPosition().x, 5, 1e-3);
    EXPECT_EQ(t.CompletedLoops(), 2);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, TwoTweensOnOneValueRunInCreationOrder) {
    float v = 0;
    Tween::Value(0, 10, 1, [&](float x) { v = x; });
    Tween::Value(0, 100, 1, [&](float x) { v = x; });
    // At 0.5 s the first tween writes 5 and the second writes 50 over it. Seeing 50 shows that the
    // later one runs last in each frame.
    Frames(5, 0.1);
    EXPECT_NEAR(v, 50, 1e-3);
}

// By default the short way is taken: from 350 to 10 is +20 degrees, so halfway is 360, read back
// as 0. FastBeyond360 keeps the full turn from 0 to 360, whose ends are the same angle, and stands
// at 180 halfway.
TEST_F(TweenTest, RotationShortWayOrFullTurn) {
    GameObject& other = scene.CreateObject("other");
    object.transform().setLocalEulerAngles({0, 350, 0});
    Tween::LocalRotate(object.transform(), {0, 10, 0}, 1);
    Tween::LocalRotate(other.transform(), {0, 360, 0}, 1, RotateMode::FastBeyond360);
    Frames(5, 0.1);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 0, 0.01f);  // 350 -> 370, not -> 10 back
    EXPECT_NEAR(other.transform().localEulerAngles().y, 180, 0.01f);
}

TEST_F(TweenTest, KeptPausedTweenRestartsFromItsStart) {
    auto& image = object.AddComponent<Image>();
    image.setAlpha(0);
    // Auto-kill is off so that the handle can be paused and restarted as often as needed. One trip
    // lasts 0.8 s, so 0.4 s after the first Restart alpha is 0.5.
    Tween pulse = Tween::Fade(image, 1, 0.8f).SetLoops(-1, LoopType::Yoyo).SetAutoKill(false);
    pulse.Pause();
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(image.color().a, 0);
    pulse.Restart();
    Frames(4, 0.1);
    EXPECT_NEAR(image.color().a, 0.5f, 1e-4);
    pulse.Pause();
    image.setAlpha(0);
    pulse.Restart();
    EXPECT_FLOAT_EQ(image.color().a, 0);
    Frames(2, 0.1);
    // 0.2 s of 0.8 s gives 0.25. Had the tween gone on from where it was paused, it would stand at
    // 0.75.
    EXPECT_NEAR(image.color().a, 0.25f, 1e-4);
}

// Append places an item at the end and Join places it beside the item before it. Here a runs from
// 0 to 1 s, b from 0 to 0.5 s, the pause lasts until 1.5 s and "end" sits there.
TEST_F(TweenTest, SequencePlacesItsItemsOnOneTimeline) {
    std::vector<std::string> log;
    float a = 0, b = 0;
    Sequence::Create()
        .AppendCallback([&] { log.push_back("start"); })
        .Append(Tween::Value(0, 1, 1, [&](float v) { a = v; }))
        .Join(Tween::Value(0, 1, 0.5f, [&](float v) { b = v; }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); });
    Frames(1, 0.25);
    EXPECT_THAT(log, ElementsAre("start"));
    EXPECT_NEAR(a, 0.25f, 1e-4);
    EXPECT_NEAR(b, 0.5f, 1e-4);
    // The time is now 1.25 s: both values are complete, but the sequence is still inside its
    // pause, so "end" must wait.
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_THAT(log, ElementsAre("start"));
    // At 1.75 s the timeline is over. The callback at its very end still runs, and runs before
    // OnComplete.
    Frames(2, 0.25);
    EXPECT_THAT(log, ElementsAre("start", "end", "complete"));
}

// The inner sequence has its mark at 0.5 s and the insert sits at 0.2 s. PrependInterval shifts
// what is already there by 1 s, to 1.5 s and 1.2 s, and "outer" is then appended at 1.5 s, behind
// "inner".
TEST_F(TweenTest, NestedSequencesInsertsAndPrependedPauses) {
    std::vector<std::string> log;
    // The text is captured by value because the returned callback runs long after this call has
    // ended; log is captured by reference and outlives the frames.
    auto mark = [&](std::string what) { return [&log, what] { log.push_back(what); }; };
    Sequence inner = Sequence::Create().AppendInterval(0.5f).AppendCallback(mark("inner"));
    Sequence::Create()
        .Append(inner)
        .InsertCallback(0.2f, mark("inserted"))
        .PrependInterval(1)
        .AppendCallback(mark("outer"));
    Frames(13, 0.1);  // 1.3 s: past the pause and the insert
    EXPECT_THAT(log, ElementsAre("inserted"));
    Frames(4, 0.1);
    EXPECT_THAT(log, ElementsAre("inserted", "inner", "outer"));
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, KeptSequenceRestartsWithItsStartCallback) {
    int on = 0, off = 0;
    Sequence s = Sequence::Create()
                     .AppendCallback([&] { ++on; })
                     .AppendInterval(1.5f)
                     .OnComplete([&] { ++off; })
                     .SetUpdate(true)
                     .SetAutoKill(false);
    // Pausing before the first frame keeps even the callback at time 0 from running, so on stays 0
    // until Restart.
    s.Pause();
    Time::setTimeScale(0);
    Frames(3, 0.1);
    EXPECT_EQ(on, 0);
    s.Restart();
    // Unscaled time lets the sequence run at time scale 0. Twenty frames make 2 s, past its 1.5 s,
    // and with auto-kill off it ends stopped but still able to restart.
    Frames(20, 0.1);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
    EXPECT_FALSE(s.IsPlaying());
    s.Restart();
    Frames(20, 0.1);
    EXPECT_EQ(on, 2);
    EXPECT_EQ(off, 2);
}

// One pass takes 2 s, so 2.5 s is halfway through the first move of the second pass. That move
// must start from 0 again, not from the 20 where the first pass ended.
TEST_F(TweenTest, RestartingSequenceLoopRewindsItsTweens) {
    std::vector<float> seen;
    Sequence::Create()
        .Append(Tween::LocalMoveX(object.transform(), 10, 1))
        .Append(Tween::LocalMoveX(object.transform(), 20, 1))
        .SetLoops(2);
    Frames(25, 0.1);
    // Second pass, half way into its first move: both moves replayed from their starts.
    EXPECT_NEAR(object.transform().localPosition().x, 5, 1e-3);
    // At 4.5 s both passes, 4 s in all, are over and the value rests at the end of the second
    // move.
    Frames(20, 0.1);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 20);
}

TEST_F(TweenTest, KillingASequenceStopsItsTweensAndCallbacks) {
    bool called = false;
    Sequence s =
        Sequence::Create().Append(Tween::LocalMoveX(object.transform(), 10, 1)).AppendCallback([&] {
            called = true;
        });
    Frames(5, 0.1);
    // Killed at 0.5 s, halfway through the move. The callback was due at 1 s, and the ten further
    // frames pass that moment without running it.
    s.Kill();
    Frames(10, 0.1);
    EXPECT_FALSE(called);
    EXPECT_NEAR(object.transform().localPosition().x, 5, 1e-3);
}

}  // namespace
}  // namespace engine
