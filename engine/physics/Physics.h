#pragma once

#include <limits>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/scene/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    // The rigid body's transform when the collider has one, else the collider's own.
    Transform* transform() const;
};

// Queries and settings of the physics world of the current scene (Scene::Current()). With no
// current scene or no world built for it, queries find nothing (and say so in the log once).
// Queries see colliders added or changed since the last step at once, but a static collider
// that game code moved is seen at its new place from the next step (or SyncTransforms) on.
// A ray that starts inside a collider does not hit that collider; one that runs along a face of
// a static box touches the box. A ray of no length or direction, or from a point that is not a
// number, meets nothing.
class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The closest collider on a layer of `layerMask` that the ray meets within `maxDistance`;
    // of colliders met at the same distance, the one made first (RaycastAll's first).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray meets, one hit each, nearest first (at the same distance, in
    // creation order).
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders overlapping the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = LayerMask::kEverything,
                                                QueryTriggers triggers = QueryTriggers::Collide);

    // Layer collision matrix of the current world.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
