/*
 * Steps two copies of one Bullet scene side by side, one with Bullet's compound algorithm and one
 * with CompoundPairAlgorithm, and compares them after every step. CompoundRig builds the scene in
 * its constructor, in the same order and with the same user indices for both variants. Step drives
 * a rig from the step number and the rig's own state, so the two get equal input for as long as
 * they agree. The test finally checks that the scene produced the contacts it was built for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SameSteps.h"
#include "engine/physics/CompoundPairs.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// The same scene tested with Bullet's compound algorithm or with CompoundPairAlgorithm: a road
// of resting boxes (some turned, one raised) with a triangle-mesh bump on it, a car-like body
// (a box and a capsule, in a compound with a tree) driven by setting its velocity at every
// step as game code does, bodies of one child (with a tree), of three children (without one),
// of eleven children in a row, and one whose child moves and which gains a child on the way, and a
// kinematic compound that sweeps across the road into them (compound against compound stays
// Bullet's in both).
template <bool Ours>
struct CompoundRig {
    // Members are destroyed in reverse order, so the world, declared after the parts it points to,
    // goes before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    CompoundPairCreators creators;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape piece{btVector3(2, 0.5f, 3)};
    btBoxShape floorShape{btVector3(100, 0.5f, 100)};
    btBoxShape carBody{btVector3(0.95f, 0.55f, 2)};
    btCapsuleShapeZ skid{0.4f, 3.2f};
    btSphereShape ball{0.4f};
    btBoxShape cube{btVector3(0.4f, 0.4f, 0.4f)};
    // Declared before the bump shape, which refers to this mesh rather than holding its triangles.
    btTriangleMesh bumpMesh;
    std::unique_ptr<btBvhTriangleMeshShape> bump;
    // Held by pointer so that the addresses stay put while the vectors grow; bodies point to
    // shapes, and car, sweeper and growing point into these lists.
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* car = nullptr;
    btRigidBody* sweeper = nullptr;
    btRigidBody* growingBody = nullptr;
    btCompoundShape* growing = nullptr;
    // Numbers objects in order of creation, so an index names the same object in both rigs.
    int nextId = 0, bumpId = -1;

    CompoundRig() {
        // Done before any object is added, so no pair has been given an algorithm yet.
        if constexpr (Ours) UseCompoundPairAlgorithm(dispatcher, config, creators);
        ApplyWorldSettings(world);
        // Its top lies at -6 + 0.5 = -5.5, well below the road, and catches whatever falls off.
        AddStatic(floorShape, btTransform(btQuaternion::getIdentity(), btVector3(0, -6, 0)));
        // Pieces 4 long stand 4 apart, end to end from x = -42 to 54 with their tops at 0. Pieces
        // 3, 8, 13, 18 and 23 are turned by 0.05 radians, and piece 7, around x = -12, stands 0.06
        // higher, so there are uneven seams to cross.
        for (int i = 0; i < 24; ++i) {
            const btScalar yaw = i % 5 == 3 ? 0.05f : 0;
            const btScalar lift = i == 7 ? 0.06f : 0;
            AddStatic(piece, btTransform(btQuaternion(btVector3(0, 1, 0), yaw),
                                         btVector3(-40 + 4.0f * i, -0.5f + lift, 0)));
        }
        // A bump across the road, made of triangles.
        const btVector3 a(-20, 0, -3), b(-17, 0.35f, -3), c(-14, 0, -3);
        const btVector3 a2(-20, 0, 3), b2(-17, 0.35f, 3), c2(-14, 0, 3);
        bumpMesh.addTriangle(a, b, a2);
        bumpMesh.addTriangle(b, b2, a2);
        bumpMesh.addTriangle(b, c, b2);
        bumpMesh.addTriangle(c, c2, b2);
        bump = std::make_unique<btBvhTriangleMeshShape>(&bumpMesh, true);
        // Read before AddStatic uses up the number: the floor is 0, the pieces 1 to 24 and the
        // bump 25.
        bumpId = nextId;
        AddStatic(*bump, btTransform::getIdentity());

        btCompoundShape& carShape = Compound(true);
        // Box and capsule reach equally low, 0.15 - 0.55 = -0.4 and -0.4, so both children can
        // touch the road. The start height of 0.45 leaves a gap of 0.05.
        carShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.15f, 0)),
                               &carBody);
        carShape.addChildShape(btTransform::getIdentity(), &skid);
        car = &AddBody(carShape, btVector3(-36, 0.45f, 0));
        btCompoundShape& single = Compound(true);
        single.addChildShape(btTransform::getIdentity(), &ball);
        AddBody(single, btVector3(-24, 3, 0.5f));
        btCompoundShape& bent = Compound(false);
        bent.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.8f, 0, 0)), &cube);
        bent.addChildShape(btTransform::getIdentity(), &cube);
        bent.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0)), &ball);
        AddBody(bent, btVector3(-12, 4, -1));
        btCompoundShape& row = Compound(true);  // more children than the boxes kept per pass
        // Cubes and balls alternate 0.8 apart, just touching. The centres run from z = -4 to about
        // 4, so the row overhangs the road, whose edges are at -3 and 3.
        for (int k = 0; k < 11; ++k)
            row.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0.8f * k)),
                              k % 2 ? static_cast<btCollisionShape*>(&ball) : &cube);
        AddBody(row, btVector3(-30, 1.5f, -4));
        growing = &Compound(true);
        growing->addChildShape(btTransform::getIdentity(), &cube);
        growingBody = &AddBody(*growing, btVector3(-6, 2, 1.5f));

        btCompoundShape& paddle = Compound(true);
        paddle.addChildShape(btTransform::getIdentity(), &cube);
        paddle.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0)),
                             &ball);
        sweeper = &AddBody(paddle, btVector3(-8, 0.5f, -8), true);
    }
    // The object lists are destroyed before the world, so objects are taken out first; otherwise
    // the world would be left with dangling pointers.
    ~CompoundRig() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& s : statics)
            world.removeCollisionObject(s.get());
    }
    btCompoundShape& Compound(bool tree) {
        compounds.push_back(std::make_unique<btCompoundShape>(tree));
        return *compounds.back();
    }
    void AddStatic(btCollisionShape& shape, const btTransform& pose) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);
        // The pose and shape are set before the object is added, because adding it computes its
        // box for the broadphase.
        o->setWorldTransform(pose);
        o->setUserIndex(nextId++);
        world.addCollisionObject(o.get());
        statics.push_back(std::move(o));
    }
    // The shape must already have its children, since inertia and the broadphase box are computed
    // from them here. A kinematic body gets mass 0 and no inertia, so contacts do not push it.
    btRigidBody& AddBody(btCompoundShape& shape, const btVector3& at, bool kinematic = false) {
        btVector3 inertia(0, 0, 0);
        if (!kinematic) shape.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : 1, nullptr, &shape, inertia);
        auto b = std::make_unique<btRigidBody>(info);
        // Normalised, this is a turn of about 0.1 radians about y, which keeps the bodies from
        // lining up with the road.
        b->setWorldTransform(btTransform(btQuaternion(0, 0.05f, 0, 1).normalized(), at));
        if (kinematic)
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Keeps resting bodies simulated, so their contacts go on being compared to the last step.
        b->setActivationState(DISABLE_DEACTIVATION);
        b->setUserIndex(nextId++);
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
        return *bodies.back();
    }
    void Step(int i) {
        const btScalar t = static_cast<btScalar>(i);
        // The vertical speed is kept so that gravity and contacts still act on the car. At 9 *
        // 0.02 = 0.18 per step, unhindered, it covers the 36 units to x = 0 in 200 steps.
        car->setLinearVelocity(
            btVector3(9, car->getLinearVelocity().y(), 1.5f * std::sin(t * 0.05f)));
        car->setAngularVelocity(btVector3(0, 0.4f * std::cos(t * 0.05f), 0));
        btTransform s = sweeper->getWorldTransform();
        // Over 420 steps this adds 16.8, taking the paddle from z = -8 to 8.8, right across the
        // road.
        s.setOrigin(s.getOrigin() + btVector3(0, 0, 0.04f));
        sweeper->setWorldTransform(s);
        // Moves the child in the middle of the run, so anything remembered about its old place has
        // to be renewed.
        if (i == 60)
            growing->updateChildTransform(
                0, btTransform(btQuaternion(0, 0, 0.2f, 1), btVector3(0.2f, 0, 0)));
        if (i == 120) {
            growing->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0.8f)),
                                   &ball);
            // The new child makes the shape larger, so the body's box in the broadphase is brought
            // up to date before the step.
            world.updateSingleAabb(growingBody);
        }
        // With 0 substeps Bullet takes exactly one step of the given 0.02, without carrying time
        // over or interpolating.
        world.stepSimulation(0.02f, 0, 0.02f);
    }
};

TEST(CompoundPairsTest, StepsExactlyAsBulletsOwnCompoundAlgorithm) {
    CompoundRig<false> plain;
    CompoundRig<true> ours;
    bool bumped = false;
    int mostManifolds = 0;
    for (int i = 0; i < 420; ++i) {
        plain.Step(i);
        ours.Step(i);
        ExpectSameState(plain, ours, i);
        // A fatal failure inside the helper only leaves the helper. Stopping here reports the
        // first step that differs instead of all that follow from it.
        if (HasFatalFailure()) return;
        mostManifolds = std::max(mostManifolds, plain.dispatcher.getNumManifolds());
        for (int m = 0; m < plain.dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold& mf = *plain.dispatcher.getManifoldByIndexInternal(m);
            // A manifold can exist while two objects are merely near, so its contacts are counted
            // too. Either body of the pair may be the bump.
            bumped = bumped ||
                     (mf.getNumContacts() > 0 && (mf.getBody0()->getUserIndex() == plain.bumpId ||
                                                  mf.getBody1()->getUserIndex() == plain.bumpId));
        }
    }
    // The scene did what it is for: the car drove the road over the bump, and the bodies
    // rested on it.
    EXPECT_TRUE(bumped);
    // Being past 0 puts the car beyond the far end of the bump at -14.
    EXPECT_GT(plain.car->getWorldTransform().getOrigin().x(), 0);
    EXPECT_GT(mostManifolds, 8);
}

}  // namespace
}  // namespace engine
