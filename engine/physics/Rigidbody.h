#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class PhysicsWorld;
struct BodyEntry;

// Axes a body may not move or turn about (world axes), combined with |.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body: the colliders on its object and below it (down to another body) move as
// one. A dynamic body falls under gravity, is pushed by contacts and writes its pose to the
// transform after every step. Game code may also move the transform directly: the body is
// then put there before the next step (keeping its velocity), and the step pushes it out of
// anything it now overlaps. A kinematic body follows its transform and pushes dynamic ones.
// The body leaves the simulation while its object is inactive or it is disabled; it comes
// back at rest.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    // Linear and angular damping, per second.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& w);

    // Centre of mass in the object's local frame (position and rotation, no scale). Until it
    // is set, it is the volume-weighted centre of the body's colliders.
    Vector3 centerOfMass() const;
    void setCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // Applied in the next step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    void SettingsChanged();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool centerOfMassSet_ = false;
    Vector3 centerOfMass_{0};
    Vector3 velocity_{0};         // kept while the body is outside the simulation
    Vector3 angularVelocity_{0};  // likewise
    PhysicsWorld* world_ = nullptr;
    BodyEntry* entry_ = nullptr;
};

}  // namespace engine
