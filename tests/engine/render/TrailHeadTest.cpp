#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace {

// A trail on a car that stands still: the point behind the head ages out and leaves the head
// alone; the next record must trail from it again rather than read before the list's start.
TEST(TrailHead, AStandingTrailWhosePointsAgeOutKeepsRecording) {
    engine::Scene scene;
    engine::GameObject& car = scene.CreateObject("Car");
    auto& trail = car.AddComponent<engine::TrailRenderer>();
    trail.time = 0.3f;
    trail.Record(0);
    for (int i = 1; i <= 60; ++i) {
        trail.Record(i / 60.0);
        ASSERT_GE(trail.points().size(), 1u);
        ASSERT_LE(trail.points().size(), 2u);
    }
    car.transform().setPosition({0, 0, 5});
    trail.Record(1.1);
    ASSERT_FALSE(trail.points().empty());
    EXPECT_EQ(trail.points().back().position.z, 5);
}

}  // namespace
