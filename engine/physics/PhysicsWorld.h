#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/Math.h"

namespace engine {

class Scene;
class FrameLoop;
class Collider;
class Rigidbody;
struct PhysicsWorldImpl;

// The simulation of one scene, on Bullet. The app (or a test) owns it and builds it for its
// scene; colliders and bodies of that scene join it while they are active and enabled (those
// already active when the world is built join at once). Attach it to the frame loop to run one
// step after every fixed step's FixedUpdate:
//   1. structural changes are applied and transforms that game code moved are read (static
//      colliders move, bodies are put where their transform now is);
//   2. the world advances by the fixed step;
//   3. dynamic bodies write their poses to their transforms;
//   4. contact and trigger events of the step go out: enters first (in the order the pairs
//      were found), then exits, to the components of the body's object, or of the
//      collider's own object for a static one (a trigger event also reaches the trigger's
//      own object). An event whose collider was switched off by an earlier callback of the
//      same step is dropped; a collider switched off loses its contacts without exit events.
// Everything runs on the calling thread and is deterministic: the same scene and the same
// inputs give bit-identical poses.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world built for `scene`, or null.
    static PhysicsWorld* Of(const Scene& scene);
    Scene& scene() const;

    // Runs Step(Time::fixedDeltaTime()) after every fixed step of `loop`. The loop must outlive
    // the world, or Detach must come first.
    void Attach(FrameLoop& loop);
    void Detach();
    // One step of `dt` seconds (see above).
    void Step(float dt);
    // Applies pending changes and moved transforms now; queries do it themselves.
    void SyncTransforms();

    Vector3 gravity() const;
    void setGravity(const Vector3& g);

    // Layer collision matrix: colliders on two ignoring layers neither collide nor touch.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Physics::kInfinity,
                 int layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = Physics::kInfinity,
                                       int layerMask = LayerMask::kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         int layerMask = LayerMask::kEverything,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // Colliders and bodies taking part now.
    size_t colliderCount() const;
    size_t bodyCount() const;

  private:
    friend class Collider;
    friend class Rigidbody;
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
