/*
 * Connects a scene collider with the physics world. Enabling registers it, disabling or destroying
 * it unregisters it, and a changed parameter marks its entry pending instead of rebuilding on the
 * spot. A null world_ or entry_ means there is nothing to tell. The owning body and the bounds can
 * be asked for at any time, registered or not, as both fall back on or use the transform directly.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

uint64_t NextColliderSequence() {
    static uint64_t next = 1;
    return next++;
}

// The first point seeds the box, so the origin is not drawn in; an empty list gives a zero box at
// the origin.
Bounds BoundsOfPoints(const Matrix4& m, const std::vector<Vector3>& points) {
    Bounds b{Vector3(0), Vector3(0)};
    bool first = true;
    for (const Vector3& p : points) {
        Vector3 w = Vector3(m * Vector4(p, 1));
        if (first) {
            b.min = b.max = w;
            first = false;
        } else {
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    }
    return b;
}

}  // namespace

Collider::Collider() : sequence_(NextColliderSequence()) {}

Collider::~Collider() {
    if (world_) world_->impl_->UnregisterCollider(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Its touches change kind: they start anew.
    if (entry_) entry_->world->DropPairs(this);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (entry_) entry_->world->MarkPending(*entry_);
}

void Collider::OnEnable() {
    if (Scene* s = scene()) {
        if (PhysicsWorld* w = PhysicsWorld::Of(*s)) w->impl_->RegisterCollider(*this);
    }
}

void Collider::OnDisable() {
    if (world_) world_->impl_->UnregisterCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (entry_) {
        // A pending collider may not have found its body yet.
        if (!entry_->pending) return entry_->owner ? entry_->owner->body : nullptr;
        if (BodyEntry* b = entry_->world->NearestBody(*this)) return b->body;
        return nullptr;
    }
    // Without an entry the search is made here, from the collider's own object upwards, so the
    // nearest active and enabled body wins.
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            auto* r = dynamic_cast<Rigidbody*>(c.get());
            if (r && r->isActiveAndEnabled()) return r;
        }
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    ColliderShape s = shape();
    const Transform& t = transform();
    Matrix4 m = t.localToWorldMatrix();
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            std::vector<Vector3> corners;
            Vector3 h = s.size * 0.5f;
            // Each bit of i picks a side on one axis: i = 5 gives +x, -y, +z.
            for (int i = 0; i < 8; ++i)
                corners.push_back(
                    s.center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
            return BoundsOfPoints(m, corners);
        }
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule: {
            Vector3 scale = glm::abs(t.lossyScale());
            // The largest scale of all three axes is used, so a capsule's box can be wider than
            // its shape.
            float r = std::abs(s.radius) * std::max({scale.x, scale.y, scale.z});
            Vector3 c = Vector3(m * Vector4(s.center, 1));
            Vector3 reach(r);
            if (s.kind == ColliderShape::Kind::Capsule) {
                int axis = std::clamp(s.direction, 0, 2);
                Vector3 along(0);
                // The distance from the centre to a cap's centre, in local units: height 2 and
                // radius 0.5 give 0.5. A capsule shorter than its caps gives 0.
                along[axis] = std::max(std::abs(s.height) * 0.5f - std::abs(s.radius), 0.0f);
                // The zero fourth component keeps the object's position out, leaving a turned and
                // scaled direction.
                Vector3 tip = glm::abs(Vector3(m * Vector4(along, 0)));
                reach += tip;
            }
            return {c - reach, c + reach};
        }
        case ColliderShape::Kind::Mesh:
            if (!s.mesh || s.mesh->vertices.empty()) {
                // Without vertices the box shrinks to the object's position.
                Vector3 c = t.position();
                return {c, c};
            }
            return BoundsOfPoints(m, s.mesh->vertices);
    }
    return {};
}

}  // namespace engine
