#pragma once

#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch, as seen by the one receiving the event: the normal
// points from the other collider towards this one.
struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};
    float separation = 0;  // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision event tells its receiver about the other side. Valid during the callback.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its rigid body's object, else its own object
    Rigidbody* rigidbody = nullptr;    // its rigid body, if any
    // Velocity of the other side relative to this one just before the step (bodies' own
    // velocities; zero for static colliders).
    Vector3 relativeVelocity{0};
    // The first contact points of the pair at enter; empty at exit.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
