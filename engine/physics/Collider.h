#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderEntry;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 min{0};
    Vector3 max{0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
               p.z <= max.z;
    }
};

// The shape a collider gives the physics world, in the collider object's local units.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center{0};
    Vector3 size{1};                                   // Box
    float radius = 0.5f;                               // Sphere, Capsule
    float height = 2;                                  // Capsule: end to end, caps included
    int direction = 1;                                 // Capsule: axis 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const struct CollisionMesh> mesh;  // Mesh
};

// Triangles for a mesh collider; shared between colliders that use the same mesh.
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// A collision shape on a scene object. It belongs to the nearest active and enabled Rigidbody
// on its object or above it and moves with that body; without one it is static and follows
// its transform when game code moves it (checked at every step). A trigger reports overlaps
// (OnTriggerEnter / OnTriggerExit) instead of colliding. It takes part in the scene's
// PhysicsWorld while its object is active and it is enabled; switching it off ends its
// contacts without exit events.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    // The body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider as its transform places it now.
    Bounds bounds() const;

    // A number that orders colliders by creation, for deterministic event and query order.
    uint64_t sequence() const { return sequence_; }

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Call after a shape parameter changed, so the world rebuilds the collider's shape.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;

    bool isTrigger_ = false;
    uint64_t sequence_;
    PhysicsWorld* world_ = nullptr;
    ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
