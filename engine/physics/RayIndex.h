#pragma once

// Internal to the physics module (Bullet's headers).

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/BoxTree.h"

namespace engine {

// Where a ray from `from` to `to` enters a box of half extents `h` placed at `pose`, as a share
// of the ray; false when it misses or starts inside.
bool RayEntersBox(const btTransform& pose, const btVector3& h, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal);
// The same worked out in the box's frame whatever its rotation: RayEntersBox's answer, bit for
// bit, by the long way.
bool RayEntersRotatedBox(const btTransform& pose, const btVector3& h, const btVector3& from,
                         const btVector3& to, btScalar& fraction, btVector3& normal);

// The objects of a Bullet world as ray queries see them. Static box objects (a road is
// thousands of them, resting) sit in a tree of their own, so that a ray finds the few it
// crosses without walking Bullet's broadphase; every other object (bodies, triggers that follow
// them, static shapes that are not boxes) is still found through the broadphase, by walking its
// set of moving proxies and testing the few others that rest in its set of fixed ones.
// Every object of the world must be tracked from when it is added until it is removed, and a
// tracked static box's move reported before the next query.
class RayIndex {
  public:
    RayIndex() = default;
    RayIndex(const RayIndex&) = delete;
    RayIndex& operator=(const RayIndex&) = delete;

    // Keeps its place in the object's user indices 2 and 3 (-1 when not there).
    void Track(btCollisionObject* object);
    void Untrack(btCollisionObject* object);
    // A tracked object's world transform changed.
    void Moved(const btCollisionObject* object);

    // Offers `callback` every object the ray from `from` to `to` may hit, as Bullet's
    // btCollisionWorld::rayTest does: needsCollision first, then Bullet's exact ray test of the
    // object when it says so. Boxes farther than the callback's closest hit fraction are not
    // offered. The order differs from Bullet's, so a callback must not depend on it.
    void Cast(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
              btCollisionWorld::RayResultCallback& callback);

  private:
    static bool Indexed(const btCollisionObject& o);
    static BoxTree::Aabb BoxOf(const btCollisionObject& o);

    std::vector<btCollisionObject*> boxes_;
    std::vector<BoxTree::Aabb> aabbs_;  // per box
    BoxTree tree_;
    bool stale_ = false;  // boxes came or went since the tree was built, or moved a lot
    size_t refits_ = 0;   // moves since the tree was built
    std::vector<btCollisionObject*> others_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
};

}  // namespace engine
