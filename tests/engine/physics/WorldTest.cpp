#include <gmock/gmock.h>

#include <cstring>
#include <memory>

#include "PhysicsFixture.h"
#include "engine/base/Log.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorldTest : public PhysicsTest {};

// Steers a driven body left and right on a timer, as the player's one button does.
class Weaver : public Component {
  public:
    int step = 0;
    void FixedUpdate() override {
        auto* driver = gameObject().GetComponent<Driver>();
        driver->velocity = (++step / 40) % 2 ? Vector3(6, 0, 2) : Vector3(6, 0, -2);
    }
};

std::vector<float> RunScenario() {
    Scene scene;
    PhysicsWorld world(scene);
    for (int i = 0; i < 20; ++i) {
        GameObject& piece = scene.CreateObject("Piece");
        piece.transform().setPosition(Vector3(i * 6.0f, 0, 0));
        piece.transform().setLocalScale(Vector3(6, 1, 8 + (i % 3)));
        piece.AddComponent<BoxCollider>();
    }
    std::vector<GameObject*> moving;
    for (int i = 0; i < 6; ++i) {
        GameObject& box = scene.CreateObject("Box");
        box.transform().setPosition(Vector3(10 + (i % 2) * 0.3f, 1.5f + i * 1.1f, i * 0.2f));
        box.transform().setRotation(math::Euler(i * 7.0f, i * 13.0f, i * 3.0f));
        box.AddComponent<BoxCollider>();
        box.AddComponent<Rigidbody>().setMass(1 + i);
        moving.push_back(&box);
    }
    GameObject& ball = scene.CreateObject("Ball");
    ball.transform().setPosition(Vector3(30, 4, 1));
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>().setVelocity(Vector3(-3, 0, 0.5f));
    moving.push_back(&ball);
    GameObject& pill = scene.CreateObject("Pill");
    pill.transform().setPosition(Vector3(40, 3, -1));
    pill.transform().setRotation(math::Euler(0, 0, 80));
    pill.AddComponent<CapsuleCollider>();
    pill.AddComponent<Rigidbody>();
    moving.push_back(&pill);
    GameObject& car = scene.CreateObject("Car");
    car.transform().setPosition(Vector3(0, 1.0f, 0));
    car.AddComponent<BoxCollider>().setSize(Vector3(1, 0.5f, 2));
    car.AddComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeRotationY);
    car.AddComponent<Driver>();
    car.AddComponent<Weaver>();
    moving.push_back(&car);

    for (int i = 0; i < 500; ++i) {
        scene.RunStarts();
        scene.RunFixedUpdate();
        world.Step(0.02f);
    }
    std::vector<float> out;
    for (GameObject* o : moving) {
        Vector3 p = o->transform().position();
        Quaternion q = o->transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}

TEST_F(WorldTest, TheSameScenarioTwiceEndsInBitIdenticalPoses) {
    std::vector<float> first = RunScenario();
    // Shift the heap, so that the second run's objects live at other addresses.
    auto ballast = std::make_unique<char[]>(123457);
    std::vector<float> second = RunScenario();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The scenario did move things: the car drove on into the pile, the top box fell.
    EXPECT_GT(first[first.size() - 7], 15.0f);
    EXPECT_LT(first[5 * 7 + 1], 7.0f);
}

TEST_F(WorldTest, AWorldBuiltLaterTakesInTheActiveObjects) {
    Scene local;
    GameObject& ground = local.CreateObject("Ground");
    ground.AddComponent<BoxCollider>().setSize(Vector3(10, 1, 10));
    GameObject& box = local.CreateObject("Box");
    box.transform().setPosition(Vector3(0, 3, 0));
    box.AddComponent<BoxCollider>();
    box.AddComponent<Rigidbody>();
    GameObject& off = local.CreateObject("Off");
    off.AddComponent<BoxCollider>();
    off.SetActive(false);

    auto world = std::make_unique<PhysicsWorld>(local);
    EXPECT_EQ(world->colliderCount(), 2u);
    EXPECT_EQ(world->bodyCount(), 1u);
    for (int i = 0; i < 100; ++i)
        world->Step(0.02f);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.02f);

    // Gone before its scene: the objects simply stop taking part.
    world.reset();
    box.SetActive(false);
    box.SetActive(true);
    off.SetActive(true);
    EXPECT_EQ(PhysicsWorld::Of(local), nullptr);
}

// A sync looks only at transforms written since the last one (and what lies below them): a
// write anywhere on the way up moves a static collider, a sibling's write leaves it alone.
TEST_F(WorldTest, WrittenTransformsMoveTheirCollidersAndUnwrittenOnesStayPut) {
    GameObject& groupA = scene.CreateObject("GroupA");
    GameObject& groupB = scene.CreateObject("GroupB");
    groupB.transform().setPosition({0, 0, 20});
    GameObject& a = scene.CreateObject("A", &groupA.transform());
    a.AddComponent<BoxCollider>();
    GameObject& b = scene.CreateObject("B", &groupB.transform());
    b.transform().setLocalScale({6, 1, 1});
    b.AddComponent<BoxCollider>();
    GameObject& car = DynamicBox("Car", {0, 5, -20});
    car.GetComponent<Rigidbody>()->setUseGravity(false);
    Run(0.02f);
    EXPECT_FALSE(groupA.transform().poseChangedBelow());  // the sync cleared the marks

    auto hitAt = [&](float x, float z) -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(x, 10, z), Vector3(0, -1, 0), hit)) return "";
        return hit.collider->gameObject().name();
    };
    EXPECT_EQ(hitAt(0, 0), "A");
    EXPECT_EQ(hitAt(2.5f, 20), "B");

    groupA.transform().setPosition({10, 0, 0});  // above the collider
    Run(0.02f);
    EXPECT_EQ(hitAt(0, 0), "");
    EXPECT_EQ(hitAt(10, 0), "A");
    EXPECT_EQ(hitAt(2.5f, 20), "B");

    groupB.transform().setLocalEulerAngles({0, 90, 0});  // a turn above: B now lies along z
    a.transform().setLocalPosition({0, 0, 3});           // the collider's own transform
    Run(0.02f);
    EXPECT_EQ(hitAt(2.5f, 20), "");
    EXPECT_EQ(hitAt(0, 22.5f), "B");
    EXPECT_EQ(hitAt(10, 3), "A");

    a.transform().SetParent(&groupB.transform(), false);  // a new parent, same local pose
    Run(0.02f);
    EXPECT_EQ(hitAt(10, 3), "");
    EXPECT_EQ(hitAt(3, 20), "A");  // turned with group B: local z is world x

    // A body moved by game code goes where it is put; left alone it keeps its course.
    Rigidbody& body = *car.GetComponent<Rigidbody>();
    body.setVelocity({1, 0, 0});
    Run(0.2f);
    EXPECT_NEAR(car.transform().position().x, 0.2f, 1e-4f);
    car.transform().setPosition({30, 5, -20});
    Run(0.02f);
    EXPECT_NEAR(car.transform().position().x, 30.02f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1, 1e-4f);
}

// The walk over written transforms goes only into subtrees that hold static colliders, and
// leaves the marks of the others set. Whatever the order of writes, new colliders, new parents
// and switched colliders, every static collider ends where its transform and ancestors put it.
TEST_F(WorldTest, EveryStaticColliderFollowsItsAncestorsWhereverTheWalkWasPruned) {
    GameObject& road = scene.CreateObject("Road");
    scene.CreateObject("Kerb", &road.transform()).AddComponent<BoxCollider>();
    GameObject& plain = scene.CreateObject("Plain", &road.transform());  // nothing to watch
    GameObject& deep = scene.CreateObject("Deep", &plain.transform());
    GameObject& other = scene.CreateObject("Other");
    other.transform().setPosition({0, 0, 40});
    scene.CreateObject("Post", &other.transform()).AddComponent<BoxCollider>();
    auto hitAt = [&](float x, float z) -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(x, 10, z), Vector3(0, -1, 0), hit)) return "";
        return hit.collider->gameObject().name();
    };
    Run(0.02f);
    EXPECT_EQ(road.transform().poseWatchesBelow(), 1);
    EXPECT_EQ(plain.transform().poseWatchesBelow(), 0);

    // Writes below the unwatched object keep their marks through the sync; the road's go.
    deep.transform().setLocalPosition({0, 0, 10});
    Run(0.02f);
    EXPECT_TRUE(deep.transform().poseChanged());
    EXPECT_FALSE(road.transform().poseChangedBelow());

    // A collider that joins there, then a write of a transform that was marked all along.
    GameObject& sign = scene.CreateObject("Sign", &deep.transform());
    sign.AddComponent<BoxCollider>();
    Run(0.02f);
    EXPECT_EQ(hitAt(0, 10), "Sign");
    plain.transform().setLocalPosition({5, 0, 0});
    Run(0.02f);
    EXPECT_EQ(hitAt(0, 10), "");
    EXPECT_EQ(hitAt(5, 10), "Sign");

    // Moved under another parent, the watch moves along: the new parent carries it.
    plain.transform().SetParent(&other.transform(), false);
    EXPECT_EQ(road.transform().poseWatchesBelow(), 1);
    EXPECT_EQ(other.transform().poseWatchesBelow(), 2);
    Run(0.02f);
    EXPECT_EQ(hitAt(5, 50), "Sign");
    other.transform().setPosition({20, 0, 40});
    Run(0.02f);
    EXPECT_EQ(hitAt(25, 50), "Sign");
    EXPECT_EQ(hitAt(20, 40), "Post");

    // Switched off, a collider is no longer watched; moved meanwhile and switched on, it is
    // where its transform now is.
    sign.GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(other.transform().poseWatchesBelow(), 1);
    deep.transform().setLocalPosition({0, 0, -10});
    Run(0.02f);
    sign.GetComponent<BoxCollider>()->setEnabled(true);
    Run(0.02f);
    EXPECT_EQ(hitAt(25, 30), "Sign");
    scene.DestroyImmediate(plain);
    EXPECT_EQ(other.transform().poseWatchesBelow(), 1);
    EXPECT_EQ(hitAt(25, 30), "");
}

// The walk over written poses may stop at the root after which no static collider is left:
// one that a later root holds still follows its transform, whatever the roots before it hold,
// and so does one of a second world built for the scene, while the first still watches there.
TEST_F(WorldTest, StaticCollidersOfLaterRootsFollowTheirTransforms) {
    scene.CreateObject("Bare");
    GameObject& pair = scene.CreateObject("Pair");
    for (float z : {-20.0f, 20.0f})
        StaticBox("Kerb", Vector3(0, 0, z), Vector3(1)).transform().SetParent(&pair.transform());
    scene.CreateObject("Between");
    GameObject& last = StaticBox("Last", Vector3(0, 0, 0), Vector3(1));
    auto hitAt = [&](float x) -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(x, 10, 0), Vector3(0, -1, 0), hit)) return "";
        return hit.collider->gameObject().name();
    };
    Run(0.02f);
    last.transform().setPosition(Vector3(30, 0, 0));
    Run(0.02f);
    EXPECT_EQ(hitAt(30), "Last");

    LogCapture logs;
    PhysicsWorld second(scene);
    EXPECT_TRUE(logs.Contains("second physics world"));
    GameObject& late = StaticBox("Late", Vector3(60, 0, 0), Vector3(1));
    second.Step(0.02f);
    EXPECT_EQ(hitAt(60), "Late");
    late.transform().setPosition(Vector3(70, 0, 0));
    second.Step(0.02f);
    EXPECT_EQ(hitAt(60), "");
    EXPECT_EQ(hitAt(70), "Late");
}

TEST_F(WorldTest, StreamedUnitsAddAndRemoveHundredsOfStaticBoxes) {
    const size_t before = physics.colliderCount();
    GameObject& unit = scene.CreateObject("Unit");
    unit.transform().setPosition(Vector3(100, 0, 0));
    for (int i = 0; i < 300; ++i) {
        GameObject& piece = scene.CreateObject("Piece", &unit.transform());
        piece.transform().setLocalPosition(Vector3(i * 2.0f, 0, 0));
        piece.transform().setLocalScale(Vector3(2, 1, 10));
        piece.AddComponent<BoxCollider>();
    }
    // Seen by queries at once, where their parent puts them.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(100 + 2 * 150, 5, 4.9f), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->transform().parent(), &unit.transform());
    EXPECT_EQ(physics.colliderCount(), before + 300);

    // Moving the unit moves its pieces.
    unit.transform().setPosition(Vector3(100, 0, 50));
    Run(0.02f);
    EXPECT_FALSE(Physics::Raycast(Vector3(300, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_TRUE(Physics::Raycast(Vector3(300, 5, 50), Vector3(0, -1, 0), hit));

    scene.DestroyImmediate(unit);
    EXPECT_EQ(physics.colliderCount(), before);
    EXPECT_FALSE(Physics::Raycast(Vector3(300, 5, 50), Vector3(0, -1, 0), hit));
}

TEST_F(WorldTest, CollidersJoinABodyAddedAboveThemAndLeaveItWhenItGoes) {
    StaticBox("Ground", Vector3(0), Vector3(10, 1, 10));
    GameObject& root = scene.CreateObject("Root");
    root.transform().setPosition(Vector3(0, 4, 0));
    GameObject& part = scene.CreateObject("Part", &root.transform());
    part.AddComponent<BoxCollider>();
    Run(0.5f);
    EXPECT_FLOAT_EQ(root.transform().position().y, 4.0f);  // static: nothing moves it

    auto& body = root.AddComponent<Rigidbody>();
    EXPECT_EQ(part.GetComponent<Collider>()->attachedRigidbody(), &body);
    Run(2);
    EXPECT_NEAR(root.transform().position().y, 1.0f, 0.02f);

    scene.DestroyImmediate(body);
    EXPECT_EQ(part.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, part.GetComponent<Collider>());
}

TEST_F(WorldTest, ATriggerOnABodyTellsItsOwnObjectAndTheBody) {
    std::vector<std::string> bodyLog, sensorLog, wallLog;
    GameObject& wall = StaticBox("Wall", Vector3(4, 0, 0), Vector3(1, 2, 2));
    wall.AddComponent<ContactLog>(wallLog);
    GameObject& car = DynamicBox("Car", Vector3(0, 0, 0));
    car.GetComponent<Rigidbody>()->setUseGravity(false);
    car.AddComponent<ContactLog>(bodyLog);
    GameObject& sensor = scene.CreateObject("Sensor", &car.transform());
    sensor.transform().setLocalPosition(Vector3(1.5f, 0, 0));
    sensor.AddComponent<SphereCollider>().setIsTrigger(true);
    sensor.AddComponent<ContactLog>(sensorLog);
    car.AddComponent<Driver>().velocity = Vector3(1, 0, 0);

    Run(0.5f);
    EXPECT_THAT(sensorLog, IsEmpty());  // never with its own body's collider
    Run(1.5f);

    EXPECT_THAT(sensorLog, ElementsAre("tenter:Wall"));
    EXPECT_THAT(bodyLog, ElementsAre("tenter:Wall"));
    EXPECT_THAT(wallLog, ElementsAre("tenter:Sensor"));
}

// A kinematic body is not moved by the step, and the step places the boxes of what game code
// moved just before it: its triggers must still be found where the body is, at every step and
// at once after SyncTransforms, including one added to it later.
TEST_F(WorldTest, TriggersOnAKinematicBodyAreWhereTheBodyIs) {
    std::vector<std::string> wallLog;
    GameObject& wall = StaticBox("Wall", Vector3(12, 0, 0), Vector3(1, 2, 2));
    wall.AddComponent<ContactLog>(wallLog);
    GameObject& lift = scene.CreateObject("Lift");
    lift.AddComponent<Rigidbody>().setIsKinematic(true);
    GameObject& sensor = scene.CreateObject("Sensor", &lift.transform());
    sensor.AddComponent<SphereCollider>().setIsTrigger(true);
    auto below = [&](float x) -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(x, 10, 0), Vector3(0, -1, 0), hit, 20,
                              LayerMask::kDefaultRaycastLayers, QueryTriggers::Collide))
            return "none";
        return hit.collider->gameObject().name();
    };
    Run(0.1f);
    EXPECT_EQ(below(0), "Sensor");

    lift.transform().setPosition(Vector3(5, 0, 0));
    Run(0.02f);
    EXPECT_EQ(below(0), "none");
    EXPECT_EQ(below(5), "Sensor");
    Run(0.1f);
    EXPECT_EQ(below(5), "Sensor");

    lift.transform().setPosition(Vector3(8, 0, 0));
    physics.SyncTransforms();
    EXPECT_EQ(below(5), "none");
    EXPECT_EQ(below(8), "Sensor");

    GameObject& late = scene.CreateObject("Late", &lift.transform());
    late.transform().setLocalPosition(Vector3(-3, 0, 0));
    late.AddComponent<SphereCollider>().setIsTrigger(true);
    Run(0.1f);
    EXPECT_EQ(below(5), "Late");

    lift.AddComponent<Driver>().velocity = Vector3(5, 0, 0);
    Run(0.8f);
    EXPECT_THAT(wallLog, ElementsAre("tenter:Sensor"));
    EXPECT_EQ(below(lift.transform().position().x - 3), "Late");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(WorldTest, BoundsCoverTheTurnedAndScaledShape) {
    GameObject& region = scene.CreateObject("Region");
    region.transform().setPosition(Vector3(10, 0, 0));
    region.transform().setRotation(math::Euler(0, 90, 0));
    region.transform().setLocalScale(Vector3(2, 1, 1));
    auto& box = region.AddComponent<BoxCollider>();
    box.setSize(Vector3(1, 2, 4));
    box.setCenter(Vector3(0.5f, 0, 0));
    // Local x (2 wide after scaling, centred at +1) now runs along world -z; local z along +x.
    Bounds b = box.bounds();
    EXPECT_NEAR(b.min.x, 8.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 12.0f, 1e-4f);
    EXPECT_NEAR(b.min.z, -2.0f, 1e-4f);
    EXPECT_NEAR(b.max.z, 0.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
    EXPECT_TRUE(b.Contains(Vector3(11.9f, 0.9f, -1.9f)));
    EXPECT_FALSE(b.Contains(Vector3(10, 0, 0.1f)));
}

TEST_F(WorldTest, ASwitchedOffBodyLeavesItsCollidersStatic) {
    StaticBox("Ground", Vector3(0), Vector3(10, 1, 10));
    GameObject& crate = DynamicBox("Crate", Vector3(0, 3, 0));
    auto& body = *crate.GetComponent<Rigidbody>();
    Run(0.3f);
    body.setEnabled(false);
    const float held = crate.transform().position().y;
    Run(1);
    EXPECT_FLOAT_EQ(crate.transform().position().y, held);
    EXPECT_EQ(crate.GetComponent<Collider>()->attachedRigidbody(), nullptr);

    body.setEnabled(true);  // back at rest, and falling again
    Run(1.5f);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
}

}  // namespace
}  // namespace engine::testing
