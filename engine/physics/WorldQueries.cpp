#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Rays longer than this are cut to it: float precision along the ray falls with its length.
constexpr float kLongestRay = 100000.0f;

// Object-level part of a query filter: an object of its own is judged by its one collider;
// a body's colliders are judged one by one as they are hit.
bool ObjectMayPass(const PhysicsWorldImpl& w, const btCollisionObject* o, int mask,
                   QueryTriggers triggers) {
    if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY) return o->getUserPointer();
    auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
    return e && w.Accepts(*e->collider, mask, triggers);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorldImpl& w, int mask, QueryTriggers triggers, bool all)
        : world(w), mask(mask), triggers(triggers), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayPass(world, static_cast<btCollisionObject*>(proxy->m_clientObject), mask,
                             triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = PhysicsWorldImpl::EntryOf(r.m_collisionObject, child);
        if (!e || !world.Accepts(*e->collider, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        Hit hit{e->collider, r.m_hitFraction, normal.normalized()};
        if (!all) {
            if (r.m_hitFraction < m_closestHitFraction) {
                hits.assign(1, hit);
                m_closestHitFraction = r.m_hitFraction;
                m_collisionObject = r.m_collisionObject;
            }
            return m_closestHitFraction;
        }
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const Hit& h) { return h.collider == hit.collider; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.fraction < same->fraction) {
            *same = hit;
        }
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }

    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };
    const PhysicsWorldImpl& world;
    int mask;
    QueryTriggers triggers;
    bool all;
    std::vector<Hit> hits;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorldImpl& w, int mask, QueryTriggers triggers)
        : world(w), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayPass(world, static_cast<btCollisionObject*>(proxy->m_clientObject), mask,
                             triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* probe, int,
                             int, const btCollisionObjectWrapper* other, int, int index) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* w = other;
        if (w->getCollisionObject()->getUserPointer() == nullptr) w = probe;  // swapped
        auto* e = static_cast<ColliderEntry*>(w->getCollisionShape()->getUserPointer());
        if (!e) e = PhysicsWorldImpl::EntryOf(w->getCollisionObject(), index);
        if (e && world.Accepts(*e->collider, mask, triggers) &&
            std::find(found.begin(), found.end(), e->collider) == found.end())
            found.push_back(e->collider);
        return 0;
    }

    const PhysicsWorldImpl& world;
    int mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
};

bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                btVector3& from, btVector3& to, float& length) {
    float dirLength = glm::length(direction);
    if (!(dirLength > 0) || !std::isfinite(dirLength) || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, kLongestRay);
    from = ToBt(origin);
    to = ToBt(origin + direction / dirLength * length);
    return true;
}

}  // namespace

bool PhysicsWorldImpl::Accepts(const Collider& c, int layerMask, QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore && c.isTrigger()) return false;
    int layer = c.gameObject().layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggers triggers) {
    btVector3 from, to;
    float length;
    if (!PrepareRay(origin, direction, maxDistance, from, to, length)) return false;
    impl_->ApplyPending();
    RayCallback cb(*impl_, layerMask, triggers, false);
    impl_->world->rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    const auto& h = cb.hits.front();
    hit.collider = h.collider;
    hit.distance = h.fraction * length;
    hit.point = FromBt(from.lerp(to, h.fraction));
    hit.normal = FromBt(h.normal);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    btVector3 from, to;
    float length;
    if (!PrepareRay(origin, direction, maxDistance, from, to, length)) return out;
    impl_->ApplyPending();
    RayCallback cb(*impl_, layerMask, triggers, true);
    impl_->world->rayTest(from, to, cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction
                                        : a.collider->sequence() < b.collider->sequence();
    });
    for (const auto& h : cb.hits) {
        RaycastHit hit;
        hit.collider = h.collider;
        hit.distance = h.fraction * length;
        hit.point = FromBt(from.lerp(to, h.fraction));
        hit.normal = FromBt(h.normal);
        out.push_back(hit);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   int layerMask, QueryTriggers triggers) {
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log::Warning("OverlapSphere: radius must be a finite number of 0 or more");
        return {};
    }
    impl_->ApplyPending();
    btSphereShape sphere(std::max(radius, 1e-6f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(*impl_, layerMask, triggers);
    impl_->world->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](Collider* a, Collider* b) { return a->sequence() < b->sequence(); });
    return cb.found;
}

}  // namespace engine
