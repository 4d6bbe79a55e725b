/*
 * Answers ray and sphere queries against the physics world. Each query checks its input, applies
 * pending changes, and lets a callback collect hits while the world offers it objects. The
 * callbacks filter twice: by object before the exact test, then by collider for each hit, because
 * a body's colliders may differ in layer or trigger setting. Objects arrive in no fixed order, so
 * ties and results are ordered by distance, collider sequence or both, which makes the answers
 * repeatable.
 */
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Rays longer than this are cut to it: float precision along the ray falls with its length.
constexpr float kLongestRay = 100000.0f;

// Object-level part of a query filter: an object of its own is judged by its one collider, a
// body by whether any of its colliders could pass (they are judged one by one when hit).
bool ObjectMayPass(const PhysicsWorldImpl& w, const btCollisionObject* o, int mask,
                   QueryTriggers triggers) {
    // The user pointer holds a BodyEntry for a rigid body and a ColliderEntry for any other
    // object, so the type must be checked before the cast.
    if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY) {
        auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        if (!b) return false;
        for (const ColliderEntry* e : b->children)
            if (w.Accepts(*e->collider, mask, triggers)) return true;
        return false;
    }
    auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
    return e && w.Accepts(*e->collider, mask, triggers);
}

// Collects the hits of one ray. With `all` false it keeps the nearest and shortens the search as
// it goes; with `all` true it keeps one hit per collider along the whole ray. Both the box test
// here and Bullet's own tests end in Add.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorldImpl& w, int mask, QueryTriggers triggers, bool all,
                const btVector3& from, const btVector3& to)
        : world(w), mask(mask), triggers(triggers), all(all), from(from), to(to) {}

    // Boxes of their own (most static colliders) are tested here, exactly and without
    // Bullet's iterative convex cast; everything else goes on to Bullet.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!ObjectMayPass(world, o, mask, triggers)) return false;
        // A body goes to Bullet whole; its colliders are told apart in addSingleResult.
        if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        btScalar fraction;
        btVector3 normal;
        if (RayEntersBox(o->getWorldTransform(),
                         static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from,
                         to, fraction, normal))
            const_cast<RayCallback*>(this)->Add(
                {static_cast<ColliderEntry*>(o->getUserPointer())->collider, fraction, normal}, o);
        // False even after a hit: the box is fully dealt with, and true would have Bullet test it
        // again.
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound, Bullet passes the child's index in m_triangleIndex; -1 stands for an
        // object without parts.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = PhysicsWorldImpl::EntryOf(r.m_collisionObject, child);
        // Returning the current limit unchanged makes a rejected collider transparent: the ray
        // goes on to whatever lies behind it.
        if (!e || !world.Accepts(*e->collider, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        return Add({e->collider, r.m_hitFraction, normal.normalized()}, r.m_collisionObject);
    }

    struct Hit {
        Collider* collider;
        float fraction;
        btVector3 normal;
    };

    // Objects are offered in no fixed order: of two hits at the same share, the collider made
    // first wins, as in RaycastAll's order.
    btScalar Add(const Hit& hit, const btCollisionObject* object) {
        if (!all) {
            if (!found || hit.fraction < closest.fraction ||
                (hit.fraction == closest.fraction &&
                 hit.collider->sequence() < closest.collider->sequence())) {
                closest = hit;
                found = true;
                m_collisionObject = object;
                // Bullet's tests report only hits nearer than this: just above the closest,
                // a hit at the same share still comes here.
                m_closestHitFraction = std::nextafter(hit.fraction, 2.0f);
            }
            // The lowered limit lets the search skip whatever lies beyond the hit just found.
            return m_closestHitFraction;
        }
        // Bullet may report the same collider more than once, so only its nearest hit is kept. The
        // limit is not lowered, since farther colliders are wanted too.
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const Hit& h) { return h.collider == hit.collider; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.fraction < same->fraction) {
            *same = hit;
        }
        m_collisionObject = object;
        return m_closestHitFraction;
    }

    const PhysicsWorldImpl& world;
    int mask;
    QueryTriggers triggers;
    bool all;
    btVector3 from, to;
    std::vector<Hit> hits;  // of RaycastAll
    Hit closest{};          // of Raycast
    bool found = false;
};

// Collects the colliders touching a probe, each once, however many contact points Bullet reports
// for it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorldImpl& w, int mask, QueryTriggers triggers)
        : world(w), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayPass(world, static_cast<btCollisionObject*>(proxy->m_clientObject), mask,
                             triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* probe, int, int,
                             const btCollisionObjectWrapper* other, int, int index) override {
        // A positive distance is a gap, so only overlapping or just touching shapes count.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* w = other;
        // OverlapSphere's probe has no user pointer, so a null one shows that this side is the
        // probe and the collider is on the other.
        if (w->getCollisionObject()->getUserPointer() == nullptr) w = probe;  // swapped
        // The shape's own pointer names the collider directly when set; otherwise it is looked up
        // from the object and the child index.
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

// Fills the ray's ends and length, or returns false and leaves them unset. The direction need not
// be of unit length: (0, 0, 2) with a maxDistance of 50 ends 50 units along z, so a hit at share
// 0.5 is 25 away.
bool PrepareRay(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from,
                btVector3& to, float& length) {
    float dirLength = glm::length(direction);
    // The negated comparisons also refuse NaN. An infinite maxDistance passes and is then cut to
    // kLongestRay.
    if (!(dirLength > 0) || !std::isfinite(dirLength) || !(maxDistance > 0)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
        return false;
    length = std::min(maxDistance, kLongestRay);
    from = ToBt(origin);
    to = ToBt(origin + direction / dirLength * length);
    return true;
}

}  // namespace

bool PhysicsWorldImpl::Accepts(const Collider& c, int layerMask, QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore && c.isTrigger()) return false;
    int layer = c.gameObject().layer();
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined. Layer 3 passes a mask of 8: 8 >> 3 is 1, and its lowest bit is set.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer & 1u);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggers triggers) {
    btVector3 from, to;
    float length;
    if (!PrepareRay(origin, direction, maxDistance, from, to, length)) return false;
    // Brings the world up to date with waiting changes before the ray is cast.
    impl_->ApplyPending();
    RayCallback cb(*impl_, layerMask, triggers, false, from, to);
    impl_->world->rays().Cast(*impl_->broadphase, from, to, cb);
    // On a miss `hit` is left as the caller passed it.
    if (!cb.found) return false;
    const auto& h = cb.closest;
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
    RayCallback cb(*impl_, layerMask, triggers, true, from, to);
    impl_->world->rays().Cast(*impl_->broadphase, from, to, cb);
    // Nearest first, and by sequence at equal shares, so the result does not depend on the order
    // in which Cast offered the objects.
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
    // The negation catches NaN as well as negative values; infinity is refused separately.
    if (!(radius >= 0) || !std::isfinite(radius)) {
        Log::Warning("OverlapSphere: radius must be a finite number of 0 or more");
        return {};
    }
    impl_->ApplyPending();
    // A radius of 0 is allowed and becomes a tiny sphere, so the query acts as a test of a point.
    btSphereShape sphere(std::max(radius, 1e-6f));
    // The probe is never added to the world: it only lends its shape and pose to contactTest, and
    // like the sphere it points to, it lives until the function returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(*impl_, layerMask, triggers);
    impl_->world->contactTest(&probe, cb);
    // Contacts come in Bullet's order, so sorting by sequence gives callers a stable one.
    std::sort(cb.found.begin(), cb.found.end(),
              [](Collider* a, Collider* b) { return a->sequence() < b->sequence(); });
    return cb.found;
}

}  // namespace engine
