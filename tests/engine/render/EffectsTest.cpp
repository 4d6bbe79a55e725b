#include <gtest/gtest.h>

#include <algorithm>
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

TEST(ParticleSystem, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    Scene scene;
    GameObject& go = scene.CreateObject("Sparks");
    go.transform().setPosition({1, 2, 3});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 8;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 4;
    ps.coneAngle = 0;
    EXPECT_TRUE(ps.isPlaying());  // plays on awake

    ps.Simulate(0.125f);
    ps.Simulate(0.125f);
    EXPECT_EQ(ps.particleCount(), 2u);
    ps.Simulate(0.25f);  // ages 0.375, 0.25 and two new ones
    EXPECT_EQ(ps.particleCount(), 4u);
    for (const auto& p : ps.particles()) {
        EXPECT_NEAR(p.position.x, 1, 1e-4);  // straight along forward (+Z)
        EXPECT_GE(p.position.z, 3);
    }

    ps.Stop();
    ps.Simulate(0.125f);  // the oldest reaches its lifetime; no new ones
    EXPECT_EQ(ps.particleCount(), 3u);
    ps.Simulate(0.375f);
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST(ParticleSystem, SizeAndColourFollowTheLifeAndTheCapHolds) {
    Scene scene;
    auto& ps = scene.CreateObject("Smoke").AddComponent<ParticleSystem>();
    ps.Stop();
    ps.startLifetime = 2;
    ps.startSize = 2;
    ps.sizeOverLifetimeStart = 1;
    ps.sizeOverLifetimeEnd = 0;
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {0, 0, 1, 0};
    ps.maxParticles = 5;
    ps.Emit(8);
    ASSERT_EQ(ps.particleCount(), 5u);
    ps.Simulate(1);
    const auto& p = ps.particles().front();
    EXPECT_NEAR(ps.SizeOf(p), 1, 1e-5);
    Color c = ps.ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-5);
    EXPECT_NEAR(c.b, 0.5f, 1e-5);
    EXPECT_NEAR(c.a, 0.5f, 1e-5);
}

TEST(ParticleSystem, AOneShotBurstEndsAfterItsDuration) {
    Scene scene;
    auto& ps = scene.CreateObject("Burst").AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 0.1f;
    ps.rateOverTime = 100;
    ps.startLifetime = 0.2f;
    ps.Simulate(0.05f);
    ps.Simulate(0.05f);
    EXPECT_EQ(ps.particleCount(), 10u);
    ps.Simulate(0.05f);
    EXPECT_EQ(ps.particleCount(), 10u);  // no more emission after the duration
    ps.Simulate(0.2f);
    EXPECT_FALSE(ps.isPlaying());
}

// A view-filling emitter: a box of particles in the object's frame, carried along when the
// object moves and turns, falling the world's way down even in a turned frame.
TEST(ParticleSystem, ABoxInLocalSpaceFillsItsVolumeAndTravelsWithItsObject) {
    Scene scene;
    GameObject& go = scene.CreateObject("Rain");
    go.transform().setPosition({100, 0, 0});
    go.transform().setEulerAngles({0, 90, 0});  // forward is +X
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.Stop();
    ps.shape = ParticleSystem::Shape::Box;
    ps.boxSize = {20, 10, 4};
    ps.simulationSpace = ParticleSystem::Space::Local;
    ps.startSpeed = 0;
    ps.startLifetime = 10;
    ps.Emit(400);
    Vector3 lo(1e9f), hi(-1e9f);
    for (const auto& p : ps.particles()) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    EXPECT_LT(lo.x, -9);  // spread over the whole box, not a line through it
    EXPECT_GT(hi.x, 9);
    EXPECT_LT(lo.y, -4);
    EXPECT_GT(hi.y, 4);
    EXPECT_GE(lo.z, -2);
    EXPECT_LE(hi.z, 2);

    const ParticleSystem::Particle first = ps.particles().front();
    const Vector3 before = ps.WorldPositionOf(first);
    EXPECT_NEAR(before.x, 100 + first.position.z, 1e-3);  // the local z runs along world +X
    go.transform().setPosition({100, 0, 50});
    EXPECT_NEAR(ps.WorldPositionOf(ps.particles().front()).z, before.z + 50, 1e-3);

    ps.Clear();
    ps.gravityModifier = 1;
    go.transform().setEulerAngles({90, 0, 0});  // forward is down, local up is +Z of the world
    ps.Emit(1);
    ps.Simulate(1);
    const Vector3 v = ps.WorldVelocityOf(ps.particles().front());
    EXPECT_NEAR(v.y, -9.81f, 1e-3);
    EXPECT_NEAR(v.z, 0, 1e-3);
}

// Confetti: each particle keeps one of the start colours, times the colour over its life.
TEST(ParticleSystem, EachParticleTakesOneOfTheStartColours) {
    Scene scene;
    auto& ps = scene.CreateObject("Confetti").AddComponent<ParticleSystem>();
    ps.Stop();
    const std::vector<Color> palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    ps.startColors = palette;
    ps.startColor = {1, 1, 1, 1};
    ps.endColor = {1, 1, 1, 0};
    ps.startLifetime = 2;
    ps.Emit(60);
    ps.Simulate(1);
    std::vector<int> seen(palette.size(), 0);
    for (const auto& p : ps.particles()) {
        const Color c = ps.ColorOf(p);
        EXPECT_NEAR(c.a, 0.5f, 1e-5);
        for (size_t i = 0; i < palette.size(); ++i)
            if (c.r == palette[i].r && c.g == palette[i].g && c.b == palette[i].b) ++seen[i];
    }
    for (size_t i = 0; i < palette.size(); ++i)
        EXPECT_GT(seen[i], 5) << i;
    EXPECT_EQ(seen[0] + seen[1] + seen[2], 60);
}

// What a step emits at its rate is born over the step: a moving emitter strings its particles
// along its way, each as old as the time since the emitter passed there. Its way starts afresh
// when it starts playing or is switched off, so a jump of the object draws no line.
TEST(ParticleSystem, ParticlesAreBornAlongTheEmittersWayOverTheStep) {
    Scene scene;
    GameObject& go = scene.CreateObject("Exhaust");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.rateOverTime = 100;
    ps.startSpeed = 0;
    ps.startLifetime = 5;
    ps.Simulate(0.1f);  // the first step knows no way: born where it is
    ASSERT_EQ(ps.particleCount(), 10u);
    for (const auto& p : ps.particles())
        EXPECT_EQ(p.position, Vector3(0));
    ps.Clear();

    go.transform().setPosition({0, 0, 10});
    ps.Simulate(0.1f);
    ASSERT_EQ(ps.particleCount(), 10u);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& p : ps.particles()) {
        lo = std::min(lo, p.position.z);
        hi = std::max(hi, p.position.z);
        // Born 10 units a second along the way: the older, the further back.
        EXPECT_NEAR(p.position.z, 10 - 100 * p.age, 1e-3);
        EXPECT_GE(p.age, 0);
        EXPECT_LT(p.age, 0.1f);
    }
    EXPECT_LT(lo, 1);  // spread over the whole way, not clumped at its end
    EXPECT_GT(hi, 9);

    // Switched off and on, or started again, it does not string particles along a jump.
    for (int restart = 0; restart < 2; ++restart) {
        if (restart == 0) {
            go.SetActive(false);
            go.SetActive(true);
        } else {
            ps.Stop();
            ps.Play();
        }
        go.transform().setPosition({0, 0, 100.0f + restart * 100});
        ps.Clear();
        ps.Simulate(0.1f);
        for (const auto& p : ps.particles())
            EXPECT_EQ(p.position.z, 100.0f + restart * 100) << restart;
    }
}

// Start sizes, speeds and lifetimes vary within their shares, each system with its own random
// numbers: two alike side by side do not puff in step.
TEST(ParticleSystem, StartValuesVaryAndTwoSystemsAlikeDrawTheirOwn) {
    Scene scene;
    auto make = [&](const char* name) -> ParticleSystem& {
        auto& ps = scene.CreateObject(name).AddComponent<ParticleSystem>();
        ps.Stop();
        ps.startSize = 2;
        ps.startSpeed = 10;
        ps.startLifetime = 4;
        ps.startSizeVariation = 0.5f;
        ps.startSpeedVariation = 0.2f;
        ps.startLifetimeVariation = 0.25f;
        ps.coneAngle = 0;
        ps.Emit(200);
        return ps;
    };
    ParticleSystem& left = make("Left");
    ParticleSystem& right = make("Right");
    const struct {
        const char* what;
        float (*of)(const ParticleSystem::Particle&);
        float base, share;
    } values[] = {
        {"size", [](const ParticleSystem::Particle& p) { return p.size; }, 2, 0.5f},
        {"speed", [](const ParticleSystem::Particle& p) { return glm::length(p.velocity); }, 10,
         0.2f},
        {"lifetime", [](const ParticleSystem::Particle& p) { return p.lifetime; }, 4, 0.25f},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.what);
        float lo = 1e9f, hi = -1e9f;
        for (const auto& p : left.particles()) {
            lo = std::min(lo, v.of(p));
            hi = std::max(hi, v.of(p));
        }
        EXPECT_GE(lo, v.base * (1 - v.share) - 1e-4f);
        EXPECT_LE(hi, v.base * (1 + v.share) + 1e-4f);
        EXPECT_LT(lo, v.base * (1 - v.share * 0.8f));
        EXPECT_GT(hi, v.base * (1 + v.share * 0.8f));
    }
    int same = 0;
    for (size_t i = 0; i < left.particleCount(); ++i)
        same += left.particles()[i].size == right.particles()[i].size;
    EXPECT_LT(same, 5);
}

// Seen from near the eye a particle fades, gone at the near distance; without the two distances
// it never fades.
TEST(ParticleSystem, ParticlesFadeNearTheEye) {
    Scene scene;
    auto& ps = scene.CreateObject("Rain").AddComponent<ParticleSystem>();
    EXPECT_EQ(ps.CameraFade(0), 1);
    ps.cameraFadeNear = 4;
    ps.cameraFadeFar = 12;
    const struct {
        float distance, shown;
    } cases[] = {{0, 0}, {4, 0}, {8, 0.5f}, {12, 1}, {100, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(ps.CameraFade(c.distance), c.shown, 1e-5) << c.distance;
}

TEST(TrailRenderer, RecordsMovesPastTheMinimumAndForgetsOldPoints) {
    Scene scene;
    GameObject& car = scene.CreateObject("Car");
    auto& trail = car.AddComponent<TrailRenderer>();
    trail.time = 1;
    trail.minVertexDistance = 0.5f;
    trail.Record(0);
    car.transform().setPosition({0, 0, 0.2f});
    trail.Record(0.1);  // too close: the head follows, no point is left behind
    ASSERT_EQ(trail.points().size(), 2u);
    EXPECT_EQ(trail.points()[0].position.z, 0);
    EXPECT_EQ(trail.points()[1].position.z, 0.2f);
    car.transform().setPosition({0, 0, 1});
    trail.Record(0.5);
    car.transform().setPosition({0, 0, 2});
    trail.Record(1.2);
    ASSERT_EQ(trail.points().size(), 3u);  // the first is older than a second
    EXPECT_EQ(trail.points().front().position.z, 1);
    ASSERT_FALSE(trail.points().empty());
    EXPECT_EQ(trail.points().back().position.z, 2);

    trail.emitting = false;
    trail.Record(3);
    EXPECT_TRUE(trail.points().empty());
}

TEST(TrailRenderer, DetachLeavesTheRibbonBehindForGood) {
    Scene scene;
    GameObject& car = scene.CreateObject("Car");
    auto& trail = car.AddComponent<TrailRenderer>();
    trail.startColor = {0, 0, 0, 1};
    EXPECT_EQ(trail.Detach(), nullptr);  // nothing to keep yet
    for (int i = 0; i < 4; ++i) {
        car.transform().setPosition({0, 0, static_cast<float>(i)});
        trail.Record(i * 0.1);
    }
    GameObject* kept = trail.Detach("Skid");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(trail.points().empty());
    auto* keptTrail = kept->GetComponent<TrailRenderer>();
    ASSERT_NE(keptTrail, nullptr);
    EXPECT_EQ(keptTrail->points().size(), 5u);  // four left behind and the head
    EXPECT_EQ(keptTrail->startColor, trail.startColor);
    car.transform().setPosition({0, 0, 10});
    keptTrail->Record(1000);  // never fades, never follows the car
    EXPECT_EQ(keptTrail->points().size(), 5u);
    ASSERT_FALSE(keptTrail->points().empty());
    EXPECT_EQ(keptTrail->points().back().position.z, 3);
    EXPECT_EQ(scene.Find("Skid"), kept);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class Mover : public Component {
  public:
    void Update() override { transform().Translate({0, 0, 1}); }
};

TEST(TrailRenderer, FollowsAMovingChildThroughTheFrameLoop) {
    EffectView::Holder seen;
    Scene scene;
    ManualClock clock;
    FrameLoop loop(scene, clock);
    GameObject& head = scene.CreateObject("Root").AddChild("Head");
    head.AddComponent<Mover>();
    auto& trail = head.AddComponent<TrailRenderer>();
    trail.time = 10;
    for (int i = 0; i < 5; ++i)
        loop.StepManual(clock, 0.1);
    ASSERT_EQ(trail.points().size(), 6u);
    ASSERT_FALSE(trail.points().empty());
    EXPECT_NEAR(trail.points().back().position.z, 5, 1e-4);
}

}  // namespace
}  // namespace engine
