#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/MoversWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// The same scene in a world of either kind: a floor and a row of resting static boxes, bodies
// falling onto them, a kinematic pusher moved every step, and objects coming and going on the
// way (a removal reorders Bullet's object array).
template <typename World>
struct Rig {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape floorShape{btVector3(50, 0.5f, 50)};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btRigidBody> pusher;

    Rig() {
        ApplyWorldSettings(world);
        AddStatic(floorShape, btVector3(0, -0.5f, 0));
        for (int i = 0; i < 30; ++i)
            AddStatic(box, btVector3(static_cast<float>(i) - 15, 0.5f, static_cast<float>(i % 3)));
        for (int i = 0; i < 4; ++i)
            AddBody(btVector3(static_cast<float>(i) * 2 - 4, 2.5f + static_cast<float>(i), 1));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &box);
        pusher = std::make_unique<btRigidBody>(info);
        pusher->setCollisionFlags(pusher->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher->setActivationState(DISABLE_DEACTIVATION);
        pusher->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-8, 0.5f, 1)));
        world.addRigidBody(pusher.get());
    }
    ~Rig() {
        for (auto& b : bodies)
            if (b) world.removeRigidBody(b.get());
        world.removeRigidBody(pusher.get());
        for (auto& s : statics)
            if (s) world.removeCollisionObject(s.get());
    }
    void AddStatic(btCollisionShape& shape, const btVector3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(o.get());
        statics.push_back(std::move(o));
    }
    void AddBody(const btVector3& at) {
        btVector3 inertia;
        box.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
        auto b = std::make_unique<btRigidBody>(info);
        b->setWorldTransform(btTransform(btQuaternion(0.1f, 0.2f, 0, 1).normalized(), at));
        b->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
    }
    void Step(int i) {
        btTransform t = pusher->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
        pusher->setWorldTransform(t);
        if (i == 60) {
            world.removeCollisionObject(statics[3].get());
            statics[3].reset();
            world.removeRigidBody(bodies[0].get());
            bodies[0].reset();
        }
        if (i == 90) AddBody(btVector3(0, 4, 0));
        world.stepSimulation(0.02f, 0, 0.02f);
    }
};

TEST(MoversWorldTest, StepsExactlyAsThePlainWorldWhileVisitingOnlyWhatCanMove) {
    Rig<btDiscreteDynamicsWorld> plain;
    Rig<MoversWorld> pruned;
    for (int i = 0; i < 240; ++i) {
        plain.Step(i);
        pruned.Step(i);
        ASSERT_EQ(plain.bodies.size(), pruned.bodies.size());
        for (size_t b = 0; b < plain.bodies.size(); ++b) {
            if (!plain.bodies[b]) continue;
            const btTransform& p = plain.bodies[b]->getWorldTransform();
            const btTransform& q = pruned.bodies[b]->getWorldTransform();
            // Bit for bit: the same contacts in the same order.
            ASSERT_EQ(p.getOrigin(), q.getOrigin()) << "body " << b << " step " << i;
            ASSERT_EQ(p.getBasis(), q.getBasis()) << "body " << b << " step " << i;
        }
    }
    // The bodies moved, and some met the pusher and the boxes.
    EXPECT_LT(plain.bodies[1]->getWorldTransform().getOrigin().y(), 2.0f);
    EXPECT_GT(plain.dispatcher.getNumManifolds(), 0);
    // Four bodies (one removed, one added) and the pusher; none of the resting boxes.
    EXPECT_EQ(pruned.world.moverCount(), 5u);
}

}  // namespace
}  // namespace engine
