/*
 * Steps a minimal scene directly in Bullet: one dynamic box on a static plane. Frame collects
 * elapsed time and spends it in fixed steps, and boxHeight reads back where the box's centre is.
 */
#include "engine/physics/BareBulletWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/time/Time.h"

namespace engine {

struct BareBulletWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four parts it points to, so it is destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btStaticPlaneShape planeShape{btVector3(0, 1, 0), 0};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject plane;
    std::unique_ptr<btRigidBody> box;

    Impl() {
        ApplyWorldSettings(world);
        // As PhysicsWorld keeps a static collider and a dynamic body.
        plane.setCollisionShape(&planeShape);
        plane.setFriction(kFriction);
        plane.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        plane.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&plane);
        const float mass = 1;
        btVector3 inertia(0, 0, 0);
        boxShape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &boxShape, inertia);
        info.m_friction = kFriction;
        box = std::make_unique<btRigidBody>(info);
        // The box is 1 unit high, so a centre at 0.5 puts its underside exactly on the plane at 0.
        box->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)));
        // Keeps the box simulated even while it lies still.
        box->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(box.get());
    }
    ~Impl() {
        // The box is declared after the world and so dies first; it has to be taken out before
        // that.
        world.removeRigidBody(box.get());
        world.removeCollisionObject(&plane);
    }
};

BareBulletWorld::BareBulletWorld() : impl_(std::make_unique<Impl>()) {}
BareBulletWorld::~BareBulletWorld() = default;

int BareBulletWorld::Frame(double frameSeconds) {
    // The frame loop's fixed steps: the same tolerance, the same step call.
    const float step = Time::fixedDeltaTime();
    const double stepSeconds = step;
    accumulator_ += frameSeconds;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The tolerance
    // lets a sum that rounding left just short still count as a step.
    while (accumulator_ + 1e-9 >= stepSeconds) {
        accumulator_ -= stepSeconds;
        // Zero substeps make Bullet advance by exactly this step, without its own time
        // accumulation.
        impl_->world.stepSimulation(step, 0, step);
        ++steps;
    }
    // The tolerance can leave a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

float BareBulletWorld::boxHeight() const {
    return impl_->box->getWorldTransform().getOrigin().y();
}

}  // namespace engine
