/*
 * Forwards the static physics queries and layer settings to the `PhysicsWorld` of the current
 * scene. Each call looks the world up afresh through `CurrentWorld`, so it follows a change of
 * scene, and without a world it returns an empty or false result. `RaycastHit` finds its body and
 * transform from the collider it holds, at the time of asking.
 */
#include "engine/physics/Physics.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

PhysicsWorld* CurrentWorld() {
    Scene* scene = Scene::Current();
    PhysicsWorld* world = scene ? PhysicsWorld::Of(*scene) : nullptr;
    // One flag for all callers and the life of the process: after the first warning, a later scene
    // without a world goes unreported.
    static bool reported = false;
    if (!world && !reported) {
        reported = true;
        Log::Warning("physics query without a physics world for the current scene");
    }
    return world;
}

}  // namespace

// Asks the collider on every call, so the collider must still exist then. Null for a hit that
// holds no collider.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    // The body comes first: for a collider attached to another object's body, this is the body's
    // transform.
    if (Rigidbody* r = rigidbody()) return &r->transform();
    return collider ? &collider->transform() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = CurrentWorld();
    // Without a world the result is false and `hit` is left as the caller passed it.
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) return {};
    return w->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
    PhysicsWorld* w = CurrentWorld();
    if (!w) return {};
    return w->OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Without a world the setting is dropped, not kept for a world made later, so call this once
    // the scene has one.
    if (PhysicsWorld* w = CurrentWorld()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld* w = CurrentWorld();
    // False also when there is no world, which reads the same as layers that do collide.
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace engine
