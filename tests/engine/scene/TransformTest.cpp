#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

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

// Euler's short ways (axes not turned, a turn about one axis) must give every bit the full
// product gives: poses are compared by their bits, and a window shows what they make. The
// angles put the half turn's sine and cosine in every pair of signs, and take in the cases
// whose signed zeros, underflows and non-finite parts only the product gets right.
TEST(Transform, EulerWithUnturnedAxesIsTheFullProductBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float angles[] = {
        0.0f,    -0.0f,  90.0f,  -37.5f, 180.0f,  1e-30f,
        359.9f,  10.0f,  -10.0f, 200.0f, -200.0f, 123456.0f,
        -1e-30f, 1e-40f, 1e-44f, inf,    -inf,    std::numeric_limits<float>::quiet_NaN()};
    for (float x : angles) {
        for (float y : angles) {
            for (float z : angles) {
                const Quaternion full = math::AngleAxis(y, math::kUp) *
                                        math::AngleAxis(x, math::kRight) *
                                        math::AngleAxis(z, math::kForward);
                const Quaternion fast = math::Euler(x, y, z);
                // Which NaN a product passes on depends on the order of its operands.
                for (int i = 0; i < 4; ++i) {
                    if (std::isnan(full[i])) {
                        EXPECT_TRUE(std::isnan(fast[i])) << x << " " << y << " " << z;
                    } else {
                        EXPECT_EQ(std::bit_cast<uint32_t>(full[i]),
                                  std::bit_cast<uint32_t>(fast[i]))
                            << x << " " << y << " " << z << " part " << i;
                    }
                }
            }
        }
    }
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Rotations for bitwise checks: signed zeros, a subnormal, the gimbal lock, a half turn and
// parts that are not finite.
std::vector<Quaternion> AwkwardRotations() {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {{1, 0, 0, 0},
            {1, -0.0f, 0, -0.0f},
            {-1, 0, -0.0f, 0},
            math::Euler(0, 90, 0),
            math::Euler(0, -90, 0),
            math::Euler(90, 0, 0),
            math::Euler(-90, 30, 0),
            math::Euler(30, 45, 60),
            math::Euler(-0.0f, 180, 0),
            {1, 1e-40f, 0, 0},
            {0, 0, 1, 0},
            {0.5f, 0.5f, 0.5f, 0.5f},
            {inf, 0, 0, 0},
            {1, nan, 0, 0}};
}

// Euler reads are math::ToEuler of the rotation at the time of the read, to the bit, through
// any order of local and world reads, of changes here and of changes of the parent, and of
// rotations that differ only in the sign of a zero.
TEST(Transform, EulerReadsAreToEulerOfTheRotationReadBitForBit) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& child = root.AddChild("child");
    Transform& t = child.transform();
    const std::vector<Quaternion> rotations = AwkwardRotations();
    const size_t n = rotations.size();
    for (size_t i = 0; i < n * n; ++i) {
        if (i % 3 != 2) t.setLocalRotation(rotations[i % n]);
        if (i % 2 == 0) root.transform().setLocalRotation(rotations[i / n]);
        for (int read = 0; read < 2; ++read) {
            EXPECT_TRUE(SameBits(t.localEulerAngles(), math::ToEuler(t.localRotation()))) << i;
            EXPECT_TRUE(SameBits(t.eulerAngles(), math::ToEuler(t.rotation()))) << i;
            EXPECT_TRUE(SameBits(root.transform().eulerAngles(),
                                 math::ToEuler(root.transform().rotation())))
                << i;
        }
    }
}

// A memo of Euler gives what Euler gives, to the bit, for angles asked again, for angles that
// differ from the last only in the sign of a zero, and for ones that are not finite.
TEST(Transform, EulerMemoIsEulerBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 angles[] = {{0, 0, 0},      {-0.0f, 0, 0}, {-0.0f, 0, 0},        {0, 0, 0},
                              {1.08f, 0, 0},  {1.08f, 0, 0}, {1e-40f, 0, 0},       {-1e-40f, 0, 0},
                              {0, 90, -0.0f}, {0, 90, 0},    {inf, 0, 0},          {inf, 0, 0},
                              {-inf, 0, 0},   {30, 45, 60},  {std::nanf(""), 0, 0}};
    math::EulerMemo memo;
    for (const Vector3& a : angles) {
        const Quaternion want = math::Euler(a);
        const Quaternion& got = memo(a);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0) << a.x << " " << a.y << " " << a.z;
    }
}

// Wrapping gives what wrapping by fmod gives, to the bit, about the ends of a turn, for
// signed zeros, subnormals and what is not finite.
TEST(Transform, WrapDegreesIsTheFmodWrapBitForBit) {
    auto byFmod = [](float degrees) {
        float w = std::fmod(degrees, 360.0f);
        if (w < 0) w += 360.0f;
        if (w >= 360.0f) w -= 360.0f;
        return w;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float turn = 360.0f, below = std::nextafter(turn, 0.0f),
                above = std::nextafter(turn, inf);
    const float angles[] = {0.0f,    -0.0f,  1e-40f, -1e-40f, 1e-7f, -1e-7f, 90.0f,
                            -180.0f, 359.5f, below,  -below,  turn,  -turn,  above,
                            -above,  720.0f, -1e9f,  3e38f,   inf,   -inf,   std::nanf("")};
    for (float a : angles) {
        const float got = math::WrapDegrees(a), want = byFmod(a);
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << a;
    }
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

TEST(Transform, LayoutMarksReachEveryAncestorOfAChange) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& a = root.AddChild("a");
    GameObject& leaf = a.AddChild("leaf");
    GameObject& b = root.AddChild("b");
    root.transform().ClearLayoutMarks();
    for (GameObject* g : {&root, &a, &leaf, &b})
        EXPECT_FALSE(g->transform().layoutChangedBelow()) << g->name();

    // A write marks the writer moved and its ancestors, not its siblings.
    leaf.transform().setPosition({1, 2, 3});
    EXPECT_TRUE(leaf.transform().layoutMoved());
    EXPECT_TRUE(root.transform().layoutChangedBelow());
    EXPECT_TRUE(a.transform().layoutChangedBelow());
    EXPECT_FALSE(a.transform().layoutMoved());
    EXPECT_FALSE(b.transform().layoutChangedBelow());
    root.transform().ClearLayoutMarks();
    EXPECT_FALSE(leaf.transform().layoutChangedBelow());

    // Rotation and scale leave the marks alone; a new parent marks the object re-placed and
    // its new ancestors; so does a new component.
    leaf.transform().setLocalEulerAngles({0, 90, 0});
    leaf.transform().setLocalScale({2, 2, 2});
    EXPECT_FALSE(root.transform().layoutChangedBelow());
    leaf.transform().SetParent(&b.transform(), false);
    EXPECT_TRUE(leaf.transform().layoutReplaced());
    EXPECT_TRUE(b.transform().layoutChangedBelow());
    EXPECT_TRUE(root.transform().layoutChangedBelow());
    root.transform().ClearLayoutMarks();
    a.AddComponent<Component>();
    EXPECT_TRUE(a.transform().layoutReplaced());
    EXPECT_TRUE(root.transform().layoutChangedBelow());
    root.transform().ClearLayoutMarks();

    // A marked subtree joining an unmarked parent: the new ancestors learn of it.
    GameObject& loose = scene.CreateObject("loose");
    GameObject& inner = loose.AddChild("inner");
    inner.transform().setLocalPosition({1, 0, 0});
    loose.transform().SetParent(&a.transform(), false);
    EXPECT_TRUE(a.transform().layoutChangedBelow());
    EXPECT_TRUE(root.transform().layoutChangedBelow());
    root.transform().ClearLayoutMarks();
    inner.transform().setLocalPosition({2, 0, 0});
    EXPECT_TRUE(root.transform().layoutChangedBelow());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A pose write marks a canvas change exactly while the transform is in a canvas's tree: the
// answer follows every change of parent, above it too, and the root becoming a canvas.
TEST(Transform, PoseWritesMarkTheCanvasOnlyInACanvasTree) {
    Scene scene;
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform().setCanvasRoot(true);
    GameObject& world = scene.CreateObject("World");
    GameObject& holder = canvas.AddChild("Holder");
    GameObject& leaf = holder.AddChild("Leaf");
    float x = 0;
    auto marksCanvas = [&] {
        const uint64_t before = VisibleChanges::canvasCount();
        leaf.transform().setLocalPosition({++x, 0, 0});
        return VisibleChanges::canvasCount() != before;
    };
    EXPECT_TRUE(marksCanvas());
    holder.transform().SetParent(&world.transform());  // an ancestor moves out
    EXPECT_FALSE(marksCanvas());
    holder.transform().SetParent(&canvas.transform());
    EXPECT_TRUE(marksCanvas());
    leaf.transform().SetParent(nullptr);  // a root of the world itself
    EXPECT_FALSE(marksCanvas());
    leaf.transform().SetParent(&world.transform());
    EXPECT_FALSE(marksCanvas());
    world.transform().setCanvasRoot(true);
    EXPECT_TRUE(marksCanvas());
}

}  // namespace
}  // namespace engine
