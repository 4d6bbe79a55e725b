#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 90, 0}, {0, 90, 0}},      {{0, -90, 0}, {0, 270, 0}}, {{30, 45, 60}, {30, 45, 60}},
        {{-10, 370, 5}, {350, 10, 5}}, {{0, 0, -30}, {0, 0, 330}},
    };
    for (const Case& c : cases)
        ExpectNear(math::ToEuler(math::Euler(c.in)), c.out, 1e-2f);
}

TEST(Transform, YawTurnsForwardTowardsPlusX) {
    ExpectNear(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
    // Z then X then Y: a roll first, then pitch, then yaw.
    Quaternion q = math::Euler(90, 90, 0);
    ExpectNear(q * math::kForward, {0, -1, 0});
}

TEST(Transform, WorldPoseThroughParents) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    root.transform().setPosition({10, 0, 0});
    root.transform().setLocalEulerAngles({0, 90, 0});
    root.transform().setLocalScale({2, 2, 2});
    GameObject& child = root.AddChild("child");
    child.transform().setLocalPosition({0, 0, 1});
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    child.transform().setPosition({10, 5, 0});
    ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});

    // Re-parenting keeps the world pose by default, the local one when asked.
    GameObject& other = scene.CreateObject("other");
    child.transform().SetParent(&other.transform());
    ExpectNear(child.transform().position(), {10, 5, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().SetParent(&root.transform(), false);
    ExpectNear(child.transform().localPosition(), {10, 5, 0});
}

TEST(Transform, SiblingOrder) {
    Scene scene;
    GameObject& p = scene.CreateObject("p");
    GameObject& a = p.AddChild("a");
    GameObject& b = p.AddChild("b");
    GameObject& c = p.AddChild("c");
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(p.transform().GetChild(0), &c.transform());
    a.transform().SetAsLastSibling();
    EXPECT_EQ(p.transform().GetChild(2), &a.transform());
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace engine
