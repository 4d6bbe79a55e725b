/*
 * Carries a body's settings and motion between game code and the Bullet body that simulates it.
 * Enabling registers the component with its scene's physics world, and disabling or destroying it
 * unregisters it. Setters store the value in a field first, then either mark the entry dirty for
 * the world to apply later or pass it straight to Bullet. Velocities are read from Bullet while a
 * dynamic body is simulated, and from the stored fields otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->impl_->UnregisterBody(*this);
}

void Rigidbody::OnEnable() {
    if (Scene* s = scene()) {
        if (PhysicsWorld* w = PhysicsWorld::Of(*s)) w->impl_->RegisterBody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_) world_->impl_->UnregisterBody(*this);
}

void Rigidbody::SettingsChanged() {
    // Relies on world_ being set whenever entry_ is; without an entry the new values just stay in
    // the fields.
    if (entry_) world_->impl_->MarkDirty(*entry_);
}

void Rigidbody::setMass(float mass) {
    // Zero, negative and NaN all fail the comparison and become 1e-6, so mass_ stays above zero.
    mass_ = mass > 0 ? mass : 1e-6f;
    SettingsChanged();
}
void Rigidbody::setDrag(float drag) {
    drag_ = drag > 0 ? drag : 0;
    // Damping goes to the live body at once, without marking the entry dirty.
    if (entry_ && entry_->rb) world_->impl_->ApplyDamping(*entry_);
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag > 0 ? drag : 0;
    if (entry_ && entry_->rb) world_->impl_->ApplyDamping(*entry_);
}
void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    SettingsChanged();
}
void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    SettingsChanged();
}
void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    if (entry_ && entry_->rb && !isKinematic_) return FromBt(entry_->rb->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    velocity_ = v;
    // The factor scales each axis, so a frozen one gets no speed: (3, 4, 0) with factor (1, 0, 1)
    // reaches Bullet as (3, 0, 0), while velocity_ keeps the full request.
    if (entry_ && entry_->rb && !isKinematic_)
        entry_->rb->setLinearVelocity(ToBt(v) * entry_->rb->getLinearFactor());
}

Vector3 Rigidbody::angularVelocity() const {
    if (entry_ && entry_->rb && !isKinematic_) return FromBt(entry_->rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (entry_ && entry_->rb && !isKinematic_)
        entry_->rb->setAngularVelocity(ToBt(w) * entry_->rb->getAngularFactor());
}

Vector3 Rigidbody::centerOfMass() const {
    if (centerOfMassSet_) return centerOfMass_;
    if (entry_ && entry_->rb) return FromBt(entry_->com);
    return Vector3(0);
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
    centerOfMassSet_ = true;
    centerOfMass_ = local;
    SettingsChanged();
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    SettingsChanged();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!entry_ || isKinematic_) return;
    // Settings still waiting are applied before rb is fetched, so the push reaches the body in its
    // current form.
    world_->impl_->ApplyPending();
    btRigidBody* rb = entry_->rb.get();
    if (!rb) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying here cancels it: an acceleration
            // of 3 on a mass of 2 is a force of 6.
            rb->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            rb->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Added to the speed directly, so mass plays no part; the factor still blocks frozen
            // axes.
            rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!entry_ || isKinematic_) return;
    world_->impl_->ApplyPending();
    btRigidBody* rb = entry_->rb.get();
    if (!rb) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Inverting the inverse tensor gives the world inertia, which plays the part mass has
            // in AddForce: with an inertia of 4 about an axis, an acceleration of 3 needs a torque
            // of 12.
            rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            rb->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
            break;
    }
}

}  // namespace engine
