/*
 * Turns collider descriptions into Bullet shapes and tells when the transforms behind them have
 * changed. BuildShape returns a shape together with the data it points into, its offset and,
 * except for triangle meshes, a volume. PoseWatch keeps a private copy of one chain of transforms
 * and compares against it on request. PoseRecords does the same with one counted record per
 * transform, so that users with common ancestors share the checks, each made once per value of
 * sync_.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Below this a box side or radius is taken as this: Bullet cannot work with flat shapes.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

float MaxComponent(const Vector3& v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

// Scale is left out here, because BuildShape works it into the shape and its offset.
btTransform WorldPose(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Copies the local pose of each transform from `from` upwards; `stop` itself is not part of the
// chain.
void PoseWatch::Capture(const Transform& from, const Transform* stop) {
    links_.clear();
    for (const Transform* t = &from; t && t != stop; t = t->parent())
        links_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
}

// The copy is not updated, so a move is reported again until the next Capture.
PoseWatch::Change PoseWatch::Compare(const Transform& from, const Transform* stop) const {
    Change change = Change::None;
    size_t i = 0;
    for (const Transform* t = &from; t && t != stop; t = t->parent(), ++i) {
        if (i >= links_.size() || links_[i].transform != t) return Change::Reparented;
        const Link& l = links_[i];
        if (l.position != t->localPosition() || l.rotation != t->localRotation() ||
            l.scale != t->localScale())
            change = Change::Moved;
    }
    // Links left over mean that the chain has become shorter.
    return i == links_.size() ? change : Change::Reparented;
}

// Frees the records still in the map. One that State took out is freed by its last Release.
PoseRecords::~PoseRecords() {
    for (auto& [t, r] : byTransform_)
        delete r;
}

// A new record holds one use of its parent's record, and so on up to the root. Two siblings
// acquired once each have one use apiece, and their parent's record has two.
PoseRecords::Record* PoseRecords::Acquire(const Transform* t) {
    auto it = byTransform_.find(t);
    if (it != byTransform_.end()) {
        ++it->second->users;
        return it->second;
    }
    auto* r = new Record{t, t->parent(), t->localPosition(), t->localRotation(), t->localScale()};
    r->users = 1;
    r->up = t->parent() ? Acquire(t->parent()) : nullptr;
    byTransform_.emplace(t, r);
    return r;
}

// Dropping the last use also gives up the hold on the record above, so the loop climbs until a
// record is still in use or the chain ends. Null is accepted.
void PoseRecords::Release(Record* r) {
    while (r && --r->users == 0) {
        auto it = byTransform_.find(r->transform);
        // After a reparenting the map may hold a newer record for the same transform, which must
        // stay.
        if (it != byTransform_.end() && it->second == r) byTransform_.erase(it);
        Record* up = r->up;
        delete r;
        r = up;
    }
}

// The first call in a sync compares and stores the new pose; later calls in that sync get the kept
// answer. Without it only the first user would see a move, as the stored pose already matches
// afterwards.
PoseWatch::Change PoseRecords::State(Record& r) {
    using Change = PoseWatch::Change;
    if (r.checkedAt == sync_) return r.state;
    r.checkedAt = sync_;
    const Transform& t = *r.transform;
    if (t.parent() != r.parent) {
        // Its users rebuild; new users must not find this record any more.
        auto it = byTransform_.find(&t);
        if (it != byTransform_.end() && it->second == &r) byTransform_.erase(it);
        return r.state = Change::Reparented;
    }
    Change own = Change::None;
    if (r.position != t.localPosition() || r.rotation != t.localRotation() ||
        r.scale != t.localScale()) {
        r.position = t.localPosition();
        r.rotation = t.localRotation();
        r.scale = t.localScale();
        own = Change::Moved;
    }
    Change above = r.up ? State(*r.up) : Change::None;
    // A change above counts for everything below it. This needs the enum's values to rise from
    // None through Moved to Reparented.
    return r.state = std::max(own, above);
}

// The shape stays null when a mesh gives no usable triangle, so callers must check it.
BuiltShape BuildShape(const ColliderShape& d, const Vector3& worldScale, bool convex,
                      const std::string& owner) {
    BuiltShape out;
    const Vector3 scale = glm::abs(worldScale);
    // The signed scale is used, so a mirrored object has its centre on the other side: centre 2 at
    // scale -1 gives -2.
    out.offset = ToBt(d.center * worldScale);
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = glm::max(glm::abs(d.size) * scale * 0.5f, Vector3(kMinExtent));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin stays within a quarter of the thinnest half side: 0.1 gives 0.025, while
            // 0.5 keeps the default 0.04.
            box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
            out.volume = 8 * half.x * half.y * half.z;
            out.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            float r = std::max(std::abs(d.radius) * MaxComponent(scale), kMinExtent);
            out.shape = std::make_unique<btSphereShape>(r);
            out.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float across = 0;
            for (int i = 0; i < 3; ++i) {
                if (i != axis) across = std::max(across, scale[i]);
            }
            float r = std::max(std::abs(d.radius) * across, kMinExtent);
            // Bullet wants the length between the cap centres. Height 2 and radius 0.5 leave 1;
            // height 0.6 would leave -0.4, so it becomes 0, a sphere.
            float straight = std::max(std::abs(d.height) * scale[axis] - 2 * r, 0.0f);
            if (axis == 0) {
                out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
            } else if (axis == 1) {
                out.shape = std::make_unique<btCapsuleShape>(r, straight);
            } else {
                out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            }
            // A cylinder plus the two caps, which together make one sphere.
            out.volume = std::numbers::pi_v<float> * r * r * (straight + 4.0f / 3.0f * r);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!d.mesh || d.mesh->vertices.empty() || d.mesh->indices.size() < 3) {
                if (d.mesh) Log::Warning("mesh collider on '" + owner + "' has no triangles");
                return out;
            }
            const CollisionMesh& mesh = *d.mesh;
            if (convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : mesh.vertices)
                    hull->addPoint(ToBt(v * worldScale), false);
                hull->recalcLocalAabb();
                btVector3 lo, hi;
                hull->getAabb(btTransform::getIdentity(), lo, hi);
                btVector3 ext = hi - lo;
                // The box around the hull stands in for its volume, so the figure is an upper
                // estimate.
                out.volume = ext.x() * ext.y() * ext.z();
                out.shape = std::move(hull);
                return out;
            }
            // Bullet keeps pointers into the vertices and indices, so the result holds a share of
            // the mesh.
            out.mesh = d.mesh;
            const size_t vertexCount = mesh.vertices.size();
            const size_t triangleCount = mesh.indices.size() / 3;
            // A count that is no multiple of three also takes the copying path: seven indices give
            // two triangles, and the last index is dropped.
            bool valid = mesh.indices.size() % 3 == 0 && vertexCount < (1u << 31);
            for (uint32_t i : mesh.indices)
                valid = valid && i < vertexCount;
            const int* indexData = reinterpret_cast<const int*>(mesh.indices.data());
            size_t usedTriangles = triangleCount;
            if (!valid) {
                Log::Warning("mesh collider on '" + owner +
                             "' has triangles with bad vertex numbers; they are left out");
                for (size_t t = 0; t < triangleCount; ++t) {
                    const uint32_t* tri = &mesh.indices[3 * t];
                    if (tri[0] < vertexCount && tri[1] < vertexCount && tri[2] < vertexCount)
                        out.ownIndices.insert(out.ownIndices.end(),
                                              {int(tri[0]), int(tri[1]), int(tri[2])});
                }
                usedTriangles = out.ownIndices.size() / 3;
                if (usedTriangles == 0) return out;
                // Moving the result keeps this pointer good, as a moved vector keeps its buffer;
                // ownIndices must not change from here on.
                indexData = out.ownIndices.data();
            }
            out.triangles = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(usedTriangles), const_cast<int*>(indexData), 3 * sizeof(int),
                static_cast<int>(vertexCount), const_cast<btScalar*>(&mesh.vertices[0].x),
                sizeof(Vector3));
            // The tree is built over unscaled triangles and the wrapper applies the scale. The
            // wrapper points to the tree and the tree to the triangle array, so all three must
            // live together.
            out.meshTree = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
            out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(out.meshTree.get(),
                                                                       ToBt(worldScale));
            break;
        }
    }
    return out;
}

}  // namespace engine
