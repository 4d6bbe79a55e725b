/*
 * Steps small scenes through simulated time, then checks where the bodies end up, how fast they
 * move and which contacts they report. A test sets its bodies up through transforms and Rigidbody
 * setters, advances the world, and reads the outcome back from the same transforms and components.
 * The tests of frozen axes and of tipping build a scene and a world for each case, so nothing
 * carries over from the case before; the others share the fixture's. Tolerances at contacts leave
 * room for the small overlaps a solver allows.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/time/FrameLoop.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

class RigidbodyTest : public PhysicsTest {};

// Heading in degrees, from the forward vector's part in the ground plane: 0 when facing +z, 90
// when facing +x. The sign depends on the side turned to, so callers that want the amount take the
// absolute value.
float Yaw(const Transform& t) {
    Vector3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// The hammer flies along x but 0.4 to one side of the target's centre in z, so the hit both pushes
// the target and twists it about y. The None case proves that the blow does turn a free body;
// without it the frozen cases could pass on a hit that never twisted anything.
TEST_F(RigidbodyTest, FrozenRotationAxesHoldUnderAnOffCentreHit) {
    struct Case {
        RigidbodyConstraints constraints;
        bool yawHeld;
    } cases[] = {{RigidbodyConstraints::None, false},
                 {RigidbodyConstraints::FreezeRotationY, true},
                 {RigidbodyConstraints::FreezeRotation, true}};
    for (const Case& c : cases) {
        Scene local;
        PhysicsWorld world(local);
        local.CreateObject("Ground").AddComponent<BoxCollider>().setSize(Vector3(40, 1, 40));
        GameObject& target = local.CreateObject("Target");
        target.transform().setPosition(Vector3(0, 1.0f, 0));
        target.AddComponent<BoxCollider>();
        target.AddComponent<Rigidbody>().setConstraints(c.constraints);
        GameObject& hammer = local.CreateObject("Hammer");
        hammer.transform().setPosition(Vector3(-3, 1.0f, 0.4f));
        hammer.AddComponent<BoxCollider>().setSize(Vector3(0.5f));
        auto& body = hammer.AddComponent<Rigidbody>();
        body.setMass(5);
        body.setUseGravity(false);
        body.setVelocity(Vector3(20, 0, 0));
        const Quaternion start = target.transform().rotation();

        for (int i = 0; i < 50; ++i)
            world.Step(0.02f);

        float turned = std::abs(Yaw(target.transform()));
        if (c.yawHeld) {
            EXPECT_LT(turned, 1e-3f) << static_cast<unsigned>(c.constraints);
        } else {
            EXPECT_GT(turned, 5.0f);
        }
        // With every axis frozen the rotation must be exactly the one it started with, not merely
        // close to it.
        if (c.constraints == RigidbodyConstraints::FreezeRotation) {
            EXPECT_EQ(target.transform().rotation(), start);
        }
        EXPECT_GT(target.transform().position().x, 0.5f);  // the hit moved it all the same
    }
}

TEST_F(RigidbodyTest, TeleportedIntoAWallIsPushedOut) {
    StaticBox("Wall", Vector3(0, 0, 0), Vector3(1, 4, 4));
    GameObject& box = DynamicBox("Box", Vector3(5, 0, 0));
    box.GetComponent<Rigidbody>()->setUseGravity(false);
    // The box first lives in the world at x = 5, so the move below is a teleport of a known body
    // and not its first placement.
    Run(0.1f);

    box.transform().setPosition(Vector3(0.4f, 0, 0));  // 0.6 deep, nearer the +x face
    Run(0.5f);

    // The way out through +x ends at 0.5 + 0.5 = 1.0, the half widths of wall and box. The upper
    // bound fails if the box is flung away instead of eased out.
    EXPECT_GE(box.transform().position().x, 0.99f);
    EXPECT_LT(box.transform().position().x, 1.5f);
}

TEST_F(RigidbodyTest, DrivenBodyStaysOnTheRoadAndIsHeldByAWall) {
    // The game's car: gravity on, velocity zeroed and the transform moved every fixed step.
    // Driven through the frame loop, as the app runs it.
    ManualClock clock;
    FrameLoop loop(scene, clock);
    physics.Attach(loop);
    StaticBox("Road", Vector3(0, 0, 0), Vector3(40, 1, 6));
    StaticBox("Wall", Vector3(6, 1.5f, 0), Vector3(1, 2, 6));
    GameObject& car = DynamicBox("Car", Vector3(0, 1.0f, 0));
    car.GetComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezeRotationY);
    car.AddComponent<Driver>().velocity = Vector3(6, 0, 0);
    std::vector<std::string> log;
    car.AddComponent<ContactLog>(log);

    // Two seconds at 6 a second would carry the car to x = 12 without the wall. The wall's near
    // face is at 6 - 0.5 = 5.5, which stops the car's centre half a width short of it, at 5.0.
    for (int i = 0; i < 100; ++i)
        loop.StepManual(clock, 0.02);

    // The match is exact: a second enter or any other entry would mean that a contact broke and
    // formed again while the car was being driven.
    EXPECT_THAT(log, ElementsAre("enter:Road", "enter:Wall"));
    EXPECT_NEAR(car.transform().position().x, 5.0f, 0.05f);  // against the wall's face
    EXPECT_NEAR(car.transform().position().y, 1.0f, 0.02f);
    // The loop is local to this test while the physics world belongs to the fixture, so they are
    // parted while the loop still exists.
    physics.Detach();
}

// The ledge ends at x = 2 and the plank spans 0.2 to 2.8, lying on the ledge's top at y = 0.5. Its
// own centre, 1.5, is over the ledge and the plank stays; shifted by 1.0, the centre of mass is at
// 2.5, past the edge, and it tips.
TEST_F(RigidbodyTest, CentreOfMassDecidesWhetherABodyTipsOverAnEdge) {
    struct Case {
        bool shifted;
        bool tips;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        Scene local;
        PhysicsWorld world(local);
        // A plank half over the edge of a ledge.
        local.CreateObject("Ledge").AddComponent<BoxCollider>().setSize(Vector3(4, 1, 4));
        GameObject& plank = local.CreateObject("Plank");
        plank.transform().setPosition(Vector3(1.5f, 0.6f, 0));
        plank.AddComponent<BoxCollider>().setSize(Vector3(2.6f, 0.2f, 1));
        auto& body = plank.AddComponent<Rigidbody>();
        if (c.shifted) body.setCenterOfMass(Vector3(1.0f, 0, 0));
        // Brings the transforms into the world before any step has run, so that the world centre
        // of mass can be read at the starting pose.
        world.SyncTransforms();
        EXPECT_NEAR(body.worldCenterOfMass().x, c.shifted ? 2.5f : 1.5f, 1e-4f);

        for (int i = 0; i < 100; ++i)
            world.Step(0.02f);

        bool fell = plank.transform().position().y < 0;
        EXPECT_EQ(fell, c.tips) << "shifted " << c.shifted;
    }
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    GameObject& pusher = DynamicBox("Pusher", Vector3(0, 0, 0));
    auto& kinematic = *pusher.GetComponent<Rigidbody>();
    kinematic.setIsKinematic(true);
    GameObject& box = DynamicBox("Box", Vector3(2, 0, 0));
    box.GetComponent<Rigidbody>()->setUseGravity(false);
    pusher.AddComponent<Driver>().velocity = Vector3(3, 0, 0);

    Run(1);

    EXPECT_NEAR(pusher.transform().position().x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.0f);  // no gravity for it
    // The pusher ends at 3.0 and the boxes are one unit wide, so the box must be at about 4.0 or
    // beyond.
    EXPECT_GT(box.transform().position().x, 3.9f);
}

TEST_F(RigidbodyTest, VelocitySurvivesATeleportButNotADeactivation) {
    GameObject& box = DynamicBox("Box", Vector3(0));
    auto& body = *box.GetComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity(Vector3(2, 0, 0));
    Run(0.1f);
    box.transform().setPosition(Vector3(10, 0, 0));
    Run(0.5f);
    // The teleport replaces the position only: from 10, half a second at the kept velocity of 2
    // adds 1.
    EXPECT_NEAR(box.transform().position().x, 11.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-4f);

    // No step runs between the two calls, so switching off and on is by itself enough to lose the
    // velocity.
    box.SetActive(false);
    box.SetActive(true);
    Run(0.5f);
    EXPECT_EQ(body.velocity(), Vector3(0));
    EXPECT_NEAR(box.transform().position().x, 11.0f, 1e-3f);
}

// Force and Impulse are divided by the mass, Force and Acceleration are multiplied by the step:
// 0.1, 0.2, 5 and 10 in the order of the cases.
TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirNamesSay) {
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one step of 10 along x on a body of mass 2
    } cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                 {ForceMode::Acceleration, 10.0f * 0.02f},
                 {ForceMode::Impulse, 10.0f / 2},
                 {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        GameObject& box = DynamicBox("Box", Vector3(0));
        auto& body = *box.GetComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setMass(2);
        body.AddForce(Vector3(10, 0, 0), c.mode);
        physics.Step(0.02f);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        // A force applied again here would show up as a doubled velocity, 0.2 instead of 0.1 in
        // the first case.
        physics.Step(0.02f);  // a force lasts one step
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        // Each case puts its box at the origin of the shared scene, so the old one must go before
        // the next is made.
        scene.DestroyImmediate(box);
    }
}

}  // namespace
}  // namespace engine::testing
