#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/EffectView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"

namespace engine {
namespace {

// Moves its object along +Z every frame, as a car carries its smoke and its skid marks.
class Mover : public Component {
  public:
    void Update() override { transform().Translate({0, 0, 0.5f}); }
};

// A scene run by the frame loop at 60 frames a second: a moving emitter with a trail and a
// looping smoke, and a one-shot burst of 0.5 s.
struct EffectScene {
    Scene scene;
    ManualClock clock;
    FrameLoop loop{scene, clock};
    GameObject& car = scene.CreateObject("Car");
    ParticleSystem& smoke = Smoke();
    TrailRenderer& trail = car.AddComponent<TrailRenderer>();
    ParticleSystem& burst = Burst();

    EffectScene() { car.AddComponent<Mover>(); }
    ParticleSystem& Smoke() {
        auto& ps = car.AddComponent<ParticleSystem>();
        ps.rateOverTime = 120;
        ps.startLifetime = 0.5f;
        return ps;
    }
    ParticleSystem& Burst() {
        auto& ps = scene.CreateObject("Burst").AddComponent<ParticleSystem>();
        ps.loop = false;
        ps.duration = 0.5f;
        ps.rateOverTime = 60;
        ps.startLifetime = 2;
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.StepManual(clock, 1.0 / 60);
    }
};

bool SameBits(const std::vector<ParticleSystem::Particle>& a,
              const std::vector<ParticleSystem::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::memcmp(&a[i].position, &b[i].position, sizeof(Vector3)) != 0 ||
            std::memcmp(&a[i].velocity, &b[i].velocity, sizeof(Vector3)) != 0 ||
            a[i].age != b[i].age)
            return false;
    }
    return true;
}

// With a view open from the start, the frames simulate exactly what direct calls would.
TEST(EffectView, ASeenSceneSimulatesAsDirectStepsDo) {
    EffectView::Holder seen;
    EffectScene s;
    Scene reference;
    GameObject& twin = reference.CreateObject("Car");
    auto& ps = twin.AddComponent<ParticleSystem>();
    ps.rateOverTime = 120;
    ps.startLifetime = 0.5f;
    // Each system draws its own numbers: the twin is given the same.
    s.smoke.Seed(7);
    ps.Seed(7);
    for (int i = 0; i < 90; ++i) {
        s.Frames(1);
        ps.Simulate(1.0f / 60);  // the smoke's step comes before the mover's
        twin.transform().Translate({0, 0, 0.5f});
        ASSERT_TRUE(SameBits(s.smoke.particles(), ps.particles())) << "frame " << i;
    }
    EXPECT_GT(s.smoke.particleCount(), 10u);
    EXPECT_GT(s.trail.points().size(), 10u);
}

// Unseen, nothing is emitted or recorded, but the play state runs on its clock: the loop plays
// on and the one-shot ends with its duration (no particles to wait for).
TEST(EffectView, AnUnseenSceneHoldsNoParticlesOrPointsButKeepsItsPlayState) {
    ASSERT_FALSE(EffectView::Open());
    EffectScene s;
    s.Frames(20);
    EXPECT_EQ(s.smoke.particleCount(), 0u);
    EXPECT_EQ(s.burst.particleCount(), 0u);
    EXPECT_TRUE(s.trail.points().empty());
    EXPECT_TRUE(s.smoke.isPlaying());
    EXPECT_TRUE(s.burst.isPlaying());
    s.Frames(20);
    EXPECT_TRUE(s.smoke.isPlaying());
    EXPECT_FALSE(s.burst.isPlaying());
    // Direct steps still simulate: they are a test's or a tool's own.
    s.smoke.Simulate(0.1f);
    EXPECT_EQ(s.smoke.particleCount(), 12u);
}

// A view that opens mid-run shows what the effects make from then on: particles new from the
// emitter where it is now, a trail starting at the object, and the one-shot that ended unseen
// stays ended; a closed view drops what was shown.
TEST(EffectView, AViewOpenedMidRunShowsTheEffectsFromWhereTheyAre) {
    EffectScene s;
    s.Frames(40);
    const float z = s.car.transform().position().z;
    auto seen = std::make_optional<EffectView::Holder>();
    s.Frames(1);
    ASSERT_FALSE(s.smoke.particles().empty());
    for (const auto& p : s.smoke.particles())
        EXPECT_GE(p.position.z, z);  // emitted by this frame's car, not an old one
    ASSERT_EQ(s.trail.points().size(), 2u);
    EXPECT_FLOAT_EQ(s.trail.points().front().position.z, z + 0.5f);
    EXPECT_EQ(s.burst.particleCount(), 0u);
    EXPECT_FALSE(s.burst.isPlaying());
    s.Frames(10);
    EXPECT_GT(s.trail.points().size(), 10u);

    seen.reset();
    s.Frames(1);
    EXPECT_EQ(s.smoke.particleCount(), 0u);
    EXPECT_TRUE(s.trail.points().empty());
}

// A trail that waits unseen comes back with a view however it waited: switched off and on, on
// an object switched off and on, or created while nothing looked; one switched off stays still.
TEST(EffectView, EveryTrailThatWaitedUnseenRecordsOnceAViewOpens) {
    EffectScene s;
    TrailRenderer& late = s.scene.CreateObject("Late").AddComponent<TrailRenderer>();
    GameObject& holder = s.scene.CreateObject("Holder");
    TrailRenderer& hidden = holder.AddComponent<TrailRenderer>();
    TrailRenderer& off = s.scene.CreateObject("Off").AddComponent<TrailRenderer>();
    s.Frames(3);
    s.trail.setEnabled(false);
    holder.SetActive(false);
    s.Frames(2);
    s.trail.setEnabled(true);
    holder.SetActive(true);
    off.setEnabled(false);
    s.Frames(2);
    EffectView::Holder seen;
    s.Frames(1);
    EXPECT_EQ(s.trail.points().size(), 2u);
    EXPECT_EQ(late.points().size(), 2u);
    EXPECT_EQ(hidden.points().size(), 2u);
    EXPECT_TRUE(off.points().empty());
}

// A one-shot that ended waits idle, and comes back whichever way it is asked to: played again,
// it plays out its duration and ends; given particles at once, it moves them on and lets them
// expire, as one that never went idle would.
TEST(EffectView, AnEndedOneShotRunsAgainWhenPlayedOrGivenParticles) {
    EffectView::Holder seen;
    EffectScene s;
    s.Frames(200);  // 0.5 s of emission and 2 s of particles, gone
    ASSERT_FALSE(s.burst.isPlaying());
    ASSERT_EQ(s.burst.particleCount(), 0u);
    s.Frames(5);
    s.burst.Emit(3);
    s.Frames(60);
    ASSERT_EQ(s.burst.particleCount(), 3u);
    EXPECT_NEAR(s.burst.particles().front().age, 1.0f, 1e-4f);
    s.Frames(61);
    EXPECT_EQ(s.burst.particleCount(), 0u);
    s.burst.Play();
    s.Frames(30);
    EXPECT_TRUE(s.burst.isPlaying());
    EXPECT_GT(s.burst.particleCount(), 20u);
    s.Frames(200);
    EXPECT_FALSE(s.burst.isPlaying());
    EXPECT_EQ(s.burst.particleCount(), 0u);
}

}  // namespace
}  // namespace engine
