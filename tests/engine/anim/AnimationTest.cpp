/*
 * Plays keyframed clips on a small scene and checks the poses they leave on a child object. The
 * fixture builds an overlay with an Animation and a child with an Image, then adds a one-second
 * clip and a short looping one. Time moves only through Frames, which steps the loop by hand, so
 * poses can be compared with exact fractions of a clip.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using Property = AnimationTrack::Property;

class AnimationTest : public ::testing::Test {
  protected:
    AnimationTest() {
        child.transform().SetParent(&root.transform());
        child.AddComponent<RectTransform>();
        image = &child.AddComponent<Image>();
        player = &root.AddComponent<Animation>();
        AnimationClip pop{"Pop", 1.0f, false, {}};
        pop.Track("Child", Property::LocalScale, {{0, Vector4(0)}, {1, Vector4(2, 2, 2, 0)}});
        // This track ends at 0.5 s, half-way through the clip, and its last value has to hold from
        // there on.
        pop.Track("Child", Property::Alpha, {{0, Vector4(0)}, {0.5f, Vector4(1)}});
        pop.Track("Child", Property::AnchoredPosition,
                  {{0, Vector4(0, -100, 0, 0)}, {1, Vector4(0, 0, 0, 0)}});
        // No object has this path; the other tracks must play all the same.
        pop.Track("Missing/Object", Property::Active, {{0, Vector4(0)}});
        player->AddClip(pop);
        AnimationClip blink{"Blink", 0.4f, true, {}};
        blink.Track("Child", Property::Active, {{0, Vector4(1)}, {0.2f, Vector4(0)}});
        player->AddClip(blink);
    }
    // The time scale is static, so a test that changes it would otherwise affect the next one.
    ~AnimationTest() override { Time::Reset(); }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            loop.StepManual(clock, dt);
    }
    // Members are built in this order: the loop and both object references need the scene to exist
    // first.
    Scene scene;
    ManualClock clock;
    FrameLoop loop{scene, clock};
    GameObject& root = scene.CreateObject("Overlay");
    GameObject& child = scene.CreateObject("Child");
    Image* image = nullptr;
    Animation* player = nullptr;
};

TEST_F(AnimationTest, PosesAtOnceBlendsOverTimeAndStopsOnItsLastPose) {
    ASSERT_TRUE(player->Play("Pop"));
    // No frame has run yet, so Play itself must have applied the first keys.
    EXPECT_FLOAT_EQ(child.transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(image->color().a, 0);
    Frames(2);  // 0.2 s of the clip
    // At 0.2 s the scale is 2 * 0.2 = 0.4, the alpha 0.2 / 0.5 = 0.4 and the offset -100 + 100 *
    // 0.2 = -80.
    EXPECT_NEAR(child.transform().localScale().x, 0.4f, 1e-4);
    EXPECT_NEAR(image->color().a, 0.4f, 1e-4);
    EXPECT_NEAR(RectTransform::Of(child)->anchoredPosition().y, -80, 1e-3);
    Frames(20);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(child.transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(image->color().a, 1);
    EXPECT_FLOAT_EQ(RectTransform::Of(child)->anchoredPosition().y, 0);
}

TEST_F(AnimationTest, HoldsAtTimeScaleZeroAndStopKeepsThePose) {
    Frames(1);
    player->Play("Pop");
    Frames(2);
    const float scale = child.transform().localScale().x;
    Time::setTimeScale(0);
    Frames(5);
    EXPECT_FLOAT_EQ(child.transform().localScale().x, scale);
    Time::setTimeScale(1);
    player->Stop("Blink");  // not the clip that plays: no effect
    EXPECT_TRUE(player->IsPlaying("Pop"));
    player->Stop();
    Frames(5);
    EXPECT_FLOAT_EQ(child.transform().localScale().x, scale);
}

TEST_F(AnimationTest, ALoopingClipStepsItsActiveFlagUntilStopped) {
    Frames(1);
    player->Play("Blink");
    bool sawHidden = false, sawShown = false;
    // Twelve frames of 0.1 s cover three rounds of the 0.4 s clip, each shown in its first half
    // and hidden in its second.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        (child.activeSelf() ? sawShown : sawHidden) = true;
    }
    EXPECT_TRUE(sawHidden && sawShown);
    EXPECT_TRUE(player->IsPlaying("Blink"));
    EXPECT_FALSE(player->Play("Nothing"));
    EXPECT_TRUE(player->IsPlaying("Blink")) << "an unknown clip leaves the playing one";
}

}  // namespace
}  // namespace engine
