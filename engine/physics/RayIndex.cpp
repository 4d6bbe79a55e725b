#include "engine/physics/RayIndex.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Box bounds grow by this much (and by a share of their distance from the origin, where floats
// are coarser), so that rounding never keeps the tree from offering a box the exact test hits.
constexpr btScalar kSlack = 1e-3f;
constexpr btScalar kRelativeSlack = 1e-6f;

// Bullet's own form of a ray for its trees: the inverse of the unit direction (large where it
// is zero), the signs of its parts, and the length.
struct TreeRay {
    btVector3 inverse;
    unsigned signs[3];
    btScalar length;

    TreeRay(const btVector3& from, const btVector3& to) {
        btVector3 d = to - from;
        length = d.length();
        if (length > 0) d /= length;
        for (int i = 0; i < 3; ++i) {
            inverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
            signs[i] = inverse[i] < 0;
        }
    }
};

// Offers the objects of a broadphase tree's leaves, but for indexed boxes.
template <typename Offer>
struct LeafWalk : btDbvt::ICollide {
    explicit LeafWalk(Offer& offer) : offer(offer) {}
    void Process(const btDbvtNode* leaf) override {
        auto* o = static_cast<btCollisionObject*>(
            static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (o->getUserIndex2() < 0) offer(o);
    }
    Offer& offer;
};

// The slab test in the box's own frame: `o` the ray's start, `d` its span, both local.
bool EntersLocalBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar& fraction,
                    int& axis, btScalar& side) {
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    axis = -1;
    side = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        btScalar t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        btScalar near = btMin(t1, t2), far = btMax(t1, t2);
        if (near > enter) {
            enter = near;
            axis = i;
            side = d[i] > 0 ? -1 : 1;
        }
        exit = btMin(exit, far);
    }
    if (axis < 0 || enter > exit || enter < 0 || enter > 1) return false;
    fraction = enter;
    return true;
}

// Exact ones and zeros, compared as bits (a zero of the other sign fails: the long way then).
bool IsIdentity(const btMatrix3x3& b) {
    auto bits = [&](int r, int c) { return std::bit_cast<uint32_t>(b[r][c]); };
    constexpr uint32_t kOne = 0x3f800000u;
    return ((bits(0, 0) ^ kOne) | (bits(1, 1) ^ kOne) | (bits(2, 2) ^ kOne) | bits(0, 1) |
            bits(0, 2) | bits(1, 0) | bits(1, 2) | bits(2, 0) | bits(2, 1)) == 0;
}

bool Finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

}  // namespace

bool RayEntersRotatedBox(const btTransform& pose, const btVector3& h, const btVector3& from,
                         const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btVector3 o = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    int axis;
    btScalar side;
    if (!EntersLocalBox(o, d, h, fraction, axis, side)) return false;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    normal = pose.getBasis() * local;
    return true;
}

bool RayEntersBox(const btTransform& pose, const btVector3& h, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal) {
    // An unrotated box (most static ones) skips the rotations: with finite parts they only
    // multiply by ones and add zeros, which changes no bit but the sign of a zero, and that
    // sign counts only against a face at zero, so boxes with no extent on an axis go the long
    // way.
    if (!IsIdentity(pose.getBasis()) || !(h.x() > 0 && h.y() > 0 && h.z() > 0))
        return RayEntersRotatedBox(pose, h, from, to, fraction, normal);
    const btVector3 o = from - pose.getOrigin();
    const btVector3 d = to - from;
    if (!Finite(o) || !Finite(d)) return RayEntersRotatedBox(pose, h, from, to, fraction, normal);
    int axis;
    btScalar side;
    if (!EntersLocalBox(o, d, h, fraction, axis, side)) return false;
    normal.setValue(0, 0, 0);
    normal[axis] = side;
    return true;
}

bool RayIndex::Indexed(const btCollisionObject& o) {
    return o.isStaticObject() && !o.isKinematicObject() && o.getCollisionShape() &&
           o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

BoxTree::Aabb RayIndex::BoxOf(const btCollisionObject& o) {
    BoxTree::Aabb box;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), box.min, box.max);
    btVector3 far = box.min.absolute();
    far.setMax(box.max.absolute());
    const btVector3 slack = btVector3(kSlack, kSlack, kSlack) + far * kRelativeSlack;
    box.min -= slack;
    box.max += slack;
    return box;
}

void RayIndex::Track(btCollisionObject* object) {
    object->setUserIndex2(-1);
    object->setUserIndex3(-1);
    if (Indexed(*object)) {
        object->setUserIndex2(static_cast<int>(boxes_.size()));
        boxes_.push_back(object);
        aabbs_.push_back(BoxOf(*object));
        stale_ = true;
    } else {
        object->setUserIndex3(static_cast<int>(others_.size()));
        others_.push_back(object);
    }
}

void RayIndex::Untrack(btCollisionObject* object) {
    // The last entry fills the place of the removed one.
    if (int slot = object->getUserIndex2(); slot >= 0) {
        boxes_[slot] = boxes_.back();
        aabbs_[slot] = aabbs_.back();
        boxes_[slot]->setUserIndex2(slot);
        boxes_.pop_back();
        aabbs_.pop_back();
        stale_ = true;
    } else if (int slot = object->getUserIndex3(); slot >= 0) {
        others_[slot] = others_.back();
        others_[slot]->setUserIndex3(slot);
        others_.pop_back();
    }
    object->setUserIndex2(-1);
    object->setUserIndex3(-1);
}

void RayIndex::Moved(const btCollisionObject* object) {
    const int slot = object->getUserIndex2();
    if (slot < 0) return;
    aabbs_[slot] = BoxOf(*object);
    // A refitted tree grows looser with every move; once as many moves as boxes have come
    // (a moving platform, or many boxes moved at once) it is built anew.
    if (++refits_ > boxes_.size()) stale_ = true;
    if (!stale_) tree_.Refit(static_cast<size_t>(slot), aabbs_[slot]);
}

void RayIndex::Cast(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback) {
    if (stale_) {
        tree_.Build(aabbs_);
        stale_ = false;
        refits_ = 0;
    }
    const btTransform fromPose(btMatrix3x3::getIdentity(), from);
    const btTransform toPose(btMatrix3x3::getIdentity(), to);
    auto offer = [&](btCollisionObject* o) {
        if (callback.m_closestHitFraction == 0) return;  // nothing can come nearer
        if (callback.needsCollision(o->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(),
                                            o->getWorldTransform(), callback);
    };

    tree_.Cast(from, to, [&](size_t box) {
        offer(boxes_[box]);
        return callback.m_closestHitFraction;
    });

    // Moving proxies (an indexed box that moved lately is among them too, and skipped).
    TreeRay ray(from, to);
    LeafWalk walk(offer);
    const btDbvt& moving = broadphase.m_sets[0];
    const btVector3 zero(0, 0, 0);
    moving.rayTestInternal(moving.m_root, from, to, ray.inverse, ray.signs, ray.length, zero, zero,
                           stack_, walk);

    // Resting proxies that are not boxes: tested against their leaf's bounds as the tree would.
    for (btCollisionObject* o : others_) {
        auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
        if (!proxy || proxy->stage != btDbvtBroadphase::STAGECOUNT) continue;
        const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
        btScalar enter = 1;
        if (btRayAabb2(from, ray.inverse, ray.signs, bounds, enter, 0, ray.length)) offer(o);
    }
}

}  // namespace engine
