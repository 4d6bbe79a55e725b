/*
 * Builds small scenes, steps the physics and checks which contact and trigger events are told to
 * whom, in what order, and where the bodies end up. ContactLog components write the events they
 * hear as strings into vectors owned by the test, so one ElementsAre check catches missing,
 * repeated and misordered events alike. A test sets up its scene, advances it in steps of 0.02 s
 * (starts, FixedUpdate, then physics) and compares the vectors afterwards. Driver stands in for
 * game code that moves a body through its transform.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContactsTest : public PhysicsTest {
  protected:
    std::vector<std::string> boxLog, groundLog;
};

TEST_F(ContactsTest, DroppedBoxLandsAndRests) {
    // The ground is 1 high about y = 0, so its top is at 0.5, and the unit box dropped from 3
    // comes to rest with its centre at 0.5 + 0.5 = 1.0.
    GameObject& ground = StaticBox("Ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
    ground.AddComponent<ContactLog>(groundLog);
    GameObject& box = DynamicBox("Box", Vector3(0, 3, 0));
    auto& log = box.AddComponent<ContactLog>(boxLog);
    std::vector<std::string> offLog;
    box.AddComponent<ContactLog>(offLog).setEnabled(false);

    Run(3);

    EXPECT_THAT(boxLog, ElementsAre("enter:Ground"));
    EXPECT_THAT(offLog, IsEmpty());  // a switched-off component hears nothing
    EXPECT_THAT(groundLog, ElementsAre("enter:Box"));
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.02f);
    EXPECT_LT(glm::length(box.GetComponent<Rigidbody>()->velocity()), 0.05f);
    // The contact seen by the box lies on the ground's top, its normal pointing at the box.
    EXPECT_NEAR(log.firstContact.point.y, 0.5f, 0.05f);
    EXPECT_NEAR(log.firstContact.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(log.firstContact.otherCollider, ground.GetComponent<Collider>());
}

TEST_F(ContactsTest, DrivingOffTheEdgeEndsTheContactAndFalls) {
    // The collider sits on a child of the body, as a car's does on its model.
    GameObject& ledge = StaticBox("Ledge", Vector3(0, 0, 0), Vector3(4, 1, 4));
    ledge.AddComponent<ContactLog>(groundLog);
    GameObject& car = scene.CreateObject("CarParent");
    car.transform().setPosition(Vector3(0, 1.0f, 0));
    car.AddComponent<Rigidbody>();
    car.AddComponent<ContactLog>(boxLog);
    GameObject& model = scene.CreateObject("Model", &car.transform());
    model.AddComponent<BoxCollider>();
    std::vector<std::string> modelLog;
    model.AddComponent<ContactLog>(modelLog);
    // The ledge ends at x = 2, so the box's rear face leaves it at x = 2.5, after 0.625 s at this
    // speed. The first run of 0.5 s therefore stops at x = 2, still touching, and the second goes
    // well past the edge.
    car.AddComponent<Driver>().velocity = Vector3(4, 0, 0);

    Run(0.5f);
    EXPECT_THAT(boxLog, ElementsAre("enter:Ledge"));
    Run(1.5f);
    // Driver zeroes the velocity in every fixed step, so gravity cannot build up speed while it is
    // on. It has to be off for the car to drop below -1 in the last second.
    car.GetComponent<Driver>()->setEnabled(false);
    Run(1);

    EXPECT_THAT(boxLog, ElementsAre("enter:Ledge", "exit:Ledge"));
    EXPECT_THAT(groundLog, ElementsAre("enter:CarParent", "exit:CarParent"));
    EXPECT_THAT(modelLog, IsEmpty());  // collision events go to the body's object
    EXPECT_LT(car.transform().position().y, -1.0f);
}

TEST_F(ContactsTest, CrossingASeamTouchesTheNextPieceBeforeLeavingTheLast) {
    // A spans x from -2 to 2 and B from 2 to 6. The car's front reaches B at x = 1.5 and its rear
    // leaves A only at x = 2.5, so the enter comes first. After 1 s the car is at x = 5, still on
    // B, hence no exit:B.
    StaticBox("A", Vector3(0, 0, 0), Vector3(4, 1, 4));
    StaticBox("B", Vector3(4, 0, 0), Vector3(4, 1, 4));
    GameObject& car = DynamicBox("Car", Vector3(0, 1.0f, 0));
    car.AddComponent<ContactLog>(boxLog);
    car.AddComponent<Driver>().velocity = Vector3(5, 0, 0);

    Run(1);

    EXPECT_THAT(boxLog, ElementsAre("enter:A", "enter:B", "exit:A"));
    EXPECT_NEAR(car.transform().position().y, 1.0f, 0.02f);
}

TEST_F(ContactsTest, ContactsEndedInOneStepAreToldInTheOrderTheirCollidersWereMade) {
    // Pieces made right to left; a wide box lands on all three, then is lifted off at once.
    StaticBox("Right", Vector3(4, 0, 0), Vector3(4, 1, 4));
    StaticBox("Middle", Vector3(0, 0, 0), Vector3(4, 1, 4));
    StaticBox("Left", Vector3(-4, 0, 0), Vector3(4, 1, 4));
    GameObject& slab = DynamicBox("Slab", Vector3(0, 2, 0), Vector3(10, 1, 2));
    slab.AddComponent<ContactLog>(boxLog);
    Run(1);
    ASSERT_EQ(boxLog.size(), 3u);
    boxLog.clear();
    slab.transform().setPosition(Vector3(0, 20, 0));
    // Two steps: enough for the contacts to end, too few for the slab to fall back from y = 20.
    Run(0.04f);
    EXPECT_THAT(boxLog, ElementsAre("exit:Right", "exit:Middle", "exit:Left"));
}

TEST_F(ContactsTest, TriggerPassReportsEnterAndExitOnceToBothSides) {
    // A dynamic and a kinematic body must report the same events. Each round has its own scene and
    // world, and Run steps only the fixture's, so the loop is written out below.
    for (bool kinematic : {false, true}) {
        boxLog.clear();
        groundLog.clear();
        Scene local;
        local.MakeCurrent();
        PhysicsWorld world(local);
        GameObject& gate = local.CreateObject("Gate");
        gate.transform().setPosition(Vector3(3, 0, 0));
        // The gate fills x from 2.5 to 3.5, so the car's unit box overlaps it from x = 2 to x = 4.
        // A hundred steps at 5 units per second end near x = 10, clear of the far side.
        gate.transform().setLocalScale(Vector3(1, 4, 4));
        gate.AddComponent<BoxCollider>().setIsTrigger(true);
        gate.AddComponent<ContactLog>(groundLog);
        GameObject& car = local.CreateObject("Car");
        car.AddComponent<BoxCollider>();
        auto& body = car.AddComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setIsKinematic(kinematic);
        car.AddComponent<ContactLog>(boxLog);
        car.AddComponent<Driver>().velocity = Vector3(5, 0, 0);

        for (int i = 0; i < 100; ++i) {
            local.RunStarts();
            local.RunFixedUpdate();
            world.Step(0.02f);
        }

        EXPECT_THAT(boxLog, ElementsAre("tenter:Gate", "texit:Gate")) << kinematic;
        EXPECT_THAT(groundLog, ElementsAre("tenter:Car", "texit:Car")) << kinematic;
        EXPECT_GT(car.transform().position().x, 8.0f);  // a trigger does not stop anything
    }
}

TEST_F(ContactsTest, StaticCollidersNeverTouchEachOther) {
    // The gate spans x from -1 to 1 and the wall from -0.5 to 1.5, so they overlap from the start.
    // Neither has a Rigidbody, so even the trigger must stay silent.
    GameObject& gate = StaticBox("Gate", Vector3(0, 0, 0), Vector3(2));
    gate.GetComponent<BoxCollider>()->setIsTrigger(true);
    gate.AddComponent<ContactLog>(groundLog);
    StaticBox("Wall", Vector3(0.5f, 0, 0), Vector3(2)).AddComponent<ContactLog>(boxLog);

    Run(0.2f);

    EXPECT_THAT(groundLog, IsEmpty());
    EXPECT_THAT(boxLog, IsEmpty());
}

TEST_F(ContactsTest, DeactivationSendsNoExitAndReactivationEntersAgain) {
    StaticBox("Ground", Vector3(0), Vector3(10, 1, 10)).AddComponent<ContactLog>(groundLog);
    GameObject& box = DynamicBox("Box", Vector3(0, 1.0f, 0));
    box.AddComponent<ContactLog>(boxLog);
    Run(0.5f);
    ASSERT_THAT(boxLog, ElementsAre("enter:Ground"));

    box.SetActive(false);
    Run(0.5f);
    EXPECT_THAT(boxLog, ElementsAre("enter:Ground"));
    EXPECT_THAT(groundLog, ElementsAre("enter:Box"));

    box.SetActive(true);
    Run(0.5f);
    EXPECT_THAT(boxLog, ElementsAre("enter:Ground", "enter:Ground"));
    EXPECT_THAT(groundLog, ElementsAre("enter:Box", "enter:Box"));

    // Off and on again in one go starts the contact anew as well.
    box.SetActive(false);
    // No step runs between the two calls, so comparing the active state from one step to the next
    // would show no change; the contact must be forgotten all the same.
    box.SetActive(true);
    Run(0.1f);
    EXPECT_THAT(boxLog, ElementsAre("enter:Ground", "enter:Ground", "enter:Ground"));
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.02f);
}

TEST_F(ContactsTest, DestroyedSupportSendsNoExitAndTheBodyFalls) {
    GameObject& ground = StaticBox("Ground", Vector3(0), Vector3(10, 1, 10));
    GameObject& box = DynamicBox("Box", Vector3(0, 1.0f, 0));
    box.AddComponent<ContactLog>(boxLog);
    Run(0.5f);

    scene.DestroyImmediate(ground);
    Run(1);

    EXPECT_THAT(boxLog, ElementsAre("enter:Ground"));
    EXPECT_LT(box.transform().position().y, -2.0f);
}

// Switches its object's collider off at the first trigger, as a pickup collected once does.
class Pickup : public Component {
  public:
    int eaten = 0;
    void OnTriggerEnter(Collider&) override {
        ++eaten;
        gameObject().GetComponent<Collider>()->setEnabled(false);
    }
};

TEST_F(ContactsTest, EventsForAColliderSwitchedOffEarlierInTheStepAreDropped) {
    GameObject& coin = StaticBox("Coin", Vector3(0), Vector3(1));
    coin.GetComponent<BoxCollider>()->setIsTrigger(true);
    auto& pickup = coin.AddComponent<Pickup>();
    // Two colliders of one car reach the coin in the same step.
    GameObject& car = scene.CreateObject("Car");
    car.transform().setPosition(Vector3(-3, 0, 0));
    car.AddComponent<Rigidbody>().setUseGravity(false);
    car.AddComponent<ContactLog>(boxLog);
    // At 0.4 deep the parts span z from -0.45 to -0.05 and from 0.05 to 0.45. Both fit within the
    // coin's -0.5 to 0.5 and make two separate pairs with it.
    for (float z : {-0.25f, 0.25f}) {
        GameObject& part = scene.CreateObject("Part", &car.transform());
        part.transform().setLocalPosition(Vector3(0, 0, z));
        part.AddComponent<BoxCollider>().setSize(Vector3(1, 1, 0.4f));
    }
    Run(0.1f);
    car.transform().setPosition(Vector3(0, 0, 0));
    Run(0.1f);

    // The second pair's events are dropped: the coin's collider was off by then.
    EXPECT_EQ(pickup.eaten, 1);
    // The car may hear of the first pair before or after the coin's callback switches the collider
    // off, so none or one is accepted. Two would mean that the second pair got through.
    EXPECT_LE(boxLog.size(), 1u);
}

TEST_F(ContactsTest, IgnoredLayerPairsNeitherCollideNorTouch) {
    physics.IgnoreLayerCollision(8, 9);
    StaticBox("Ground", Vector3(0), Vector3(10, 1, 10), 8).AddComponent<ContactLog>(groundLog);
    GameObject& ghost = DynamicBox("Ghost", Vector3(0, 2, 0));
    // The layer is set after the collider and the body were added, so the world has to apply the
    // change to an object it may already hold.
    ghost.setLayer(9);
    GameObject& solid = DynamicBox("Solid", Vector3(3, 2, 0));
    solid.setLayer(10);

    Run(1.5f);

    EXPECT_LT(ghost.transform().position().y, -2.0f);
    EXPECT_NEAR(solid.transform().position().y, 1.0f, 0.02f);
    EXPECT_THAT(groundLog, ElementsAre("enter:Solid"));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 10));
}

TEST_F(ContactsTest, IgnoringALayerWithItselfLetsItsBodiesPassEachOther) {
    physics.IgnoreLayerCollision(13, 13);
    std::vector<std::string> otherLog;
    GameObject& a = DynamicBox("A", Vector3(0, 0, 0));
    GameObject& b = DynamicBox("B", Vector3(3, 0, 0));
    for (GameObject* o : {&a, &b}) {
        o->SetLayerRecursively(13);
        o->GetComponent<Rigidbody>()->setUseGravity(false);
    }
    a.AddComponent<ContactLog>(boxLog);
    a.GetComponent<Rigidbody>()->setVelocity(Vector3(5, 0, 0));

    Run(1.2f);

    EXPECT_THAT(boxLog, IsEmpty());
    EXPECT_GT(a.transform().position().x, 5.0f);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(ContactsTest, DrivingAcrossAMeshRoadKeepsOneUnbrokenContact) {
    // A merged road mesh: a strip of quads, two triangles each, facing up.
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i <= 20; ++i) {
        vertices.push_back(Vector3(i * 2.0f, 0, -3));
        vertices.push_back(Vector3(i * 2.0f, 0, 3));
    }
    for (uint32_t i = 0; i < 20; ++i) {
        // Here a and b are the quad's edge at the lower x, c and d the one at the higher x. For i
        // = 0 the triangles are 0,1,2 and 2,1,3, both wound so that their normals point to +y,
        // where the car drives.
        uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, b, c, c, b, d});
    }
    GameObject& road = scene.CreateObject("Combined");
    road.AddComponent<MeshCollider>().setMesh(vertices, indices);
    GameObject& car = DynamicBox("Car", Vector3(2, 0.5f, 0));
    car.AddComponent<ContactLog>(boxLog);
    // In 3 s the car goes from x = 2 to 26, across a dozen quad edges and still on the 40 long
    // road. A single enter shows that contact is counted per collider, not per triangle.
    car.AddComponent<Driver>().velocity = Vector3(8, 0, 0);

    Run(3);

    EXPECT_THAT(boxLog, ElementsAre("enter:Combined"));
    EXPECT_NEAR(car.transform().position().y, 0.5f, 0.03f);
    EXPECT_GT(car.transform().position().x, 25.0f);
}

}  // namespace
}  // namespace engine::testing
