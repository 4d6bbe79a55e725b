#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "SameSteps.h"
#include "engine/physics/MoversBroadphase.h"
#include "engine/physics/MoversWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// The same scene in a world of either kind: a floor and a road of resting static boxes,
// bodies falling onto them (two tied by a hinge, two free to fall asleep), a kinematic pusher
// moved every step, a turned kinematic post that a body lands on, left in place but for a few
// steps of moving and turning, and on the way statics moved, added, removed, woken and put back to
// rest, bodies coming and going (a removal reorders Bullet's object array), one of them swept for
// fast motion. Every object carries its own number in its user index, to match objects across the
// two worlds.
template <typename World, typename Broadphase = btDbvtBroadphase>
struct Rig {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    Broadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape slab{btVector3(1, 0.25f, 2.5f)};
    btBoxShape floorShape{btVector3(60, 0.5f, 60)};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btRigidBody> pusher, post;
    std::unique_ptr<btHingeConstraint> hinge;
    int nextId = 0;

    Rig() {
        ApplyWorldSettings(world);
        AddStatic(floorShape, btVector3(0, -0.5f, 0));
        for (int i = 0; i < 150; ++i)
            AddStatic(slab, btVector3(static_cast<float>(i % 10) * 2 - 10, 0.25f,
                                      static_cast<float>(i / 10) * 5 - 30));
        for (int i = 0; i < 4; ++i)
            AddBody(btVector3(static_cast<float>(i) * 2 - 4, 2.5f + static_cast<float>(i), 1));
        for (int i = 0; i < 2; ++i)
            AddBody(btVector3(6, 1.5f, static_cast<float>(i) * 3 - 10), true);
        hinge = std::make_unique<btHingeConstraint>(*bodies[1], *bodies[2], btVector3(1, 0, 0),
                                                    btVector3(-1, 0, 0), btVector3(0, 0, 1),
                                                    btVector3(0, 0, 1));
        world.addConstraint(hinge.get(), true);
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &box);
        pusher = std::make_unique<btRigidBody>(info);
        pusher->setCollisionFlags(pusher->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher->setActivationState(DISABLE_DEACTIVATION);
        pusher->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(-8, 0.5f, 1)));
        pusher->setUserIndex(nextId++);
        world.addRigidBody(pusher.get());
        post = std::make_unique<btRigidBody>(info);
        post->setCollisionFlags(post->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        post->setActivationState(DISABLE_DEACTIVATION);
        post->setWorldTransform(
            btTransform(btQuaternion(0, 0.3f, 0.1f, 1).normalized(), btVector3(2, 1, 1)));
        post->setUserIndex(nextId++);
        world.addRigidBody(post.get());
    }
    ~Rig() {
        world.removeConstraint(hinge.get());
        for (auto& b : bodies)
            if (b) world.removeRigidBody(b.get());
        world.removeRigidBody(pusher.get());
        world.removeRigidBody(post.get());
        for (auto& s : statics)
            if (s) world.removeCollisionObject(s.get());
    }
    void AddStatic(btCollisionShape& shape, const btVector3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setUserIndex(nextId++);
        world.addCollisionObject(o.get());
        statics.push_back(std::move(o));
    }
    void AddBody(const btVector3& at, bool maySleep = false) {
        btVector3 inertia;
        box.calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &box, inertia);
        auto b = std::make_unique<btRigidBody>(info);
        b->setWorldTransform(btTransform(btQuaternion(0.1f, 0.2f, 0, 1).normalized(), at));
        if (!maySleep) b->setActivationState(DISABLE_DEACTIVATION);
        b->setUserIndex(nextId++);
        world.addRigidBody(b.get());
        bodies.push_back(std::move(b));
    }
    // Sets a static's activation as game code would, telling the pruned world.
    void SetActivation(btCollisionObject& o, int state) {
        o.forceActivationState(state);
        if constexpr (std::is_same_v<World, MoversWorld>) world.Reconsider(&o);
    }
    void Place(btCollisionObject& o, const btVector3& at) {
        o.setWorldTransform(btTransform(btQuaternion(0, 0.3f, 0, 1).normalized(), at));
        world.updateSingleAabb(&o);
    }
    void Step(int i) {
        btTransform t = pusher->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
        pusher->setWorldTransform(t);
        switch (i) {
            case 40:  // a resting static moved under a falling body
                Place(*statics[12], btVector3(-4, 0.3f, 1));
                break;
            case 60:
                world.removeCollisionObject(statics[3].get());
                statics[3].reset();
                world.removeRigidBody(bodies[0].get());
                bodies[0].reset();
                break;
            case 80:
                for (int k = 0; k < 3; ++k)
                    AddStatic(slab, btVector3(static_cast<float>(k) * 2, 0.25f, 5));
                break;
            case 90:  // swept: Bullet adds predictive contacts while it falls fast
                AddBody(btVector3(0, 4, 5));
                bodies.back()->setCcdMotionThreshold(0.01f);
                bodies.back()->setCcdSweptSphereRadius(0.5f);
                break;
            case 120:  // woken: Bullet updates its box at every step from now on
                SetActivation(*statics[20], ACTIVE_TAG);
                SetActivation(*statics[21], DISABLE_DEACTIVATION);
                break;
            case 150:
                SetActivation(*statics[20], ISLAND_SLEEPING);
                world.removeCollisionObject(statics[21].get());
                statics[21].reset();
                break;
            case 170: {  // the pusher jumps clear of where its box was
                btTransform jump = pusher->getWorldTransform();
                jump.setOrigin(jump.getOrigin() + btVector3(0, 0, 6));
                pusher->setWorldTransform(jump);
                break;
            }
            case 200:  // the sleeping pair is woken by a body dropped on it
                AddBody(btVector3(6, 3, -10));
                break;
        }
        if (i >= 120 && i < 150) Place(*statics[20], btVector3(6, 0.2f + 0.01f * (i - 120), 2));
        if (i >= 100 && i < 105) {
            btTransform p = post->getWorldTransform();
            p.setOrigin(p.getOrigin() + btVector3(0, 0.02f, 0));
            p.setRotation(p.getRotation() * btQuaternion(btVector3(0, 1, 0), 0.05f));
            post->setWorldTransform(p);
        }
        world.stepSimulation(0.02f, 0, 0.02f);
    }
};

// Bullet's own world, telling how many predictive contacts its last step made.
struct PlainWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    int predictiveManifolds() const { return m_predictiveManifolds.size(); }
};

// Whether some manifold between the object numbered `id` and another holds a point.
bool Touched(btCollisionDispatcher& dispatcher, int id) {
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        if (manifold.getNumContacts() > 0 && (manifold.getBody0()->getUserIndex() == id ||
                                              manifold.getBody1()->getUserIndex() == id))
            return true;
    }
    return false;
}

TEST(MoversWorldTest, StepsExactlyAsThePlainWorldWhileVisitingOnlyWhatCanMove) {
    Rig<PlainWorld> plain;
    Rig<MoversWorld, MoversBroadphase> pruned;
    bool slept = false, wokeAgain = false, postTouched = false;
    int mostManifolds = 0, mostPredictive = 0;
    for (int i = 0; i < 320; ++i) {
        plain.Step(i);
        pruned.Step(i);
        ExpectSameState(plain, pruned, i);
        if (HasFatalFailure()) return;
        const bool asleep = plain.bodies[4]->getActivationState() == ISLAND_SLEEPING;
        wokeAgain = wokeAgain || (slept && !asleep);
        slept = slept || asleep;
        mostManifolds = std::max(mostManifolds, plain.dispatcher.getNumManifolds());
        mostPredictive = std::max(mostPredictive, plain.world.predictiveManifolds());
        postTouched = postTouched || Touched(plain.dispatcher, plain.post->getUserIndex());
        if (i == 130) {
            // Woken statics are walked while awake, and only then.
            EXPECT_EQ(pruned.world.moverCount(), 10u);
        }
    }
    // The scene did what it is for: bodies came to rest on the boxes and the post, the free
    // pair fell asleep and was woken, the moved statics took part, and the swept body made
    // predictive contacts.
    EXPECT_TRUE(slept);
    EXPECT_TRUE(wokeAgain);
    EXPECT_TRUE(postTouched);
    EXPECT_GT(mostManifolds, 6);
    EXPECT_GT(mostPredictive, 0);
    // Six bodies (one removed, two added), the pusher and the post; none of the resting boxes.
    EXPECT_EQ(pruned.world.moverCount(), 9u);
}

}  // namespace
}  // namespace engine
