#pragma once

// Internal to the physics module: the Bullet side of PhysicsWorld. Never included by a header
// that other modules see.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CompoundPairs.h"
#include "engine/physics/MoversWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;
struct PhysicsWorldImpl;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
// The solver, gravity and update settings of every world we step (PhysicsWorld, and
// BareBulletWorld, which measures what they cost without the engine).
void ApplyWorldSettings(btDiscreteDynamicsWorld& world);
// The friction of every collider.
inline constexpr float kFriction = 0.6f;

// The world pose of a transform without its scale.
btTransform WorldPose(const Transform& t);

// The local poses of a transform and its ancestors up to (not including) `stop`, to tell when
// game code moved any of them.
class PoseWatch {
  public:
    enum class Change { None, Moved, Reparented };
    void Capture(const Transform& from, const Transform* stop);
    Change Compare(const Transform& from, const Transform* stop) const;

  private:
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Link> links_;
};

// Local poses of the objects above static colliders, shared by every collider below the same
// object, so that a group's or a unit's transform is compared once per sync however many
// pieces hang below it. Each record points to its parent's.
class PoseRecords {
  public:
    struct Record {
        const Transform* transform;
        const Transform* parent;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Record* up = nullptr;
        uint64_t checkedAt = 0;
        PoseWatch::Change state = PoseWatch::Change::None;
        int users = 0;
    };
    PoseRecords() = default;
    PoseRecords(const PoseRecords&) = delete;
    PoseRecords& operator=(const PoseRecords&) = delete;
    ~PoseRecords();
    // The record of `t`, with the records above it; captured now when new. An existing record
    // keeps what it holds, so that its other users still see a change they have not handled.
    Record* Acquire(const Transform* t);
    void Release(Record* r);
    // Starts a new round of comparisons.
    void NextSync() { ++sync_; }
    // How `r`'s transform or one above it changed since captured; compared (and recaptured)
    // once per round. Only called while the transform is known to be alive.
    PoseWatch::Change State(Record& r);

  private:
    std::unordered_map<const Transform*, Record*> byTransform_;
    uint64_t sync_ = 1;
};

// A static collider's own local pose, next to the shared record of its parent: the list the
// world walks at every sync to find static colliders that game code moved.
struct StaticSlot {
    const Transform* transform;
    const Transform* parent;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    PoseRecords::Record* up;
    struct ColliderEntry* entry;
};

// A Bullet shape built from a collider's description at a world scale, with what it points into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // null: the collider has nothing to collide with
    std::unique_ptr<btBvhTriangleMeshShape> meshTree;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::shared_ptr<const CollisionMesh> mesh;
    std::vector<int> ownIndices;  // a repaired copy of the mesh's indices, when it had bad ones
    btVector3 offset{0, 0, 0};    // the shape's centre in the collider object's frame (scaled)
    float volume = 0;
};
BuiltShape BuildShape(const ColliderShape& description, const Vector3& worldScale, bool convex,
                      const std::string& owner);

// What an own Bullet object stands for (kept in its user index).
enum class Role { StaticSolid, StaticTrigger, DynamicBody, KinematicBody, BodyTrigger };

struct BodyEntry;

// Makes Bullet apply the layer matrix to the colliders of a body one by one.
void InstallChildShapeFilters();

struct ColliderEntry {
    PhysicsWorldImpl* world = nullptr;
    Collider* collider = nullptr;
    size_t index = 0;            // in PhysicsWorldImpl::colliders
    BodyEntry* owner = nullptr;  // the body it moves with
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object;          // own object: static colliders and triggers
    btTransform relative = btTransform::getIdentity();  // in the owner's frame
    int childIndex = -1;                                // in the owner's compound
    PoseWatch watch;                                    // up to the owner's transform, on a body
    size_t staticSlot = static_cast<size_t>(-1);
    Vector3 scale{1};
    bool pending = false;
    bool inWorld = false;
};

struct BodyEntry {
    Rigidbody* body = nullptr;
    size_t index = 0;  // in PhysicsWorldImpl::bodies
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderEntry*> solids;    // members that collide
    std::vector<ColliderEntry*> triggers;  // members with an own object that follows the body
    std::vector<ColliderEntry*> children;  // by compound child index, as last built
    btVector3 com{0, 0, 0};
    PoseWatch watch;
    Vector3 scale{1};
    btVector3 preStepVelocity{0, 0, 0};
    bool dirty = false;  // listed in PhysicsWorldImpl::dirtyBodies
    // The triggers are where the body's frame puts them (a new one is placed by its own pose).
    bool triggersPlaced = true;
};

// Bullet's near phase asks this for every pair of objects, every step.
class PairDispatcher : public btCollisionDispatcher {
  public:
    PairDispatcher(btCollisionConfiguration* config, PhysicsWorldImpl& world)
        : btCollisionDispatcher(config), world_(world) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

  private:
    PhysicsWorldImpl& world_;
};

// The broadphase asks this once per new pair of overlapping boxes.
class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(PhysicsWorld& owner, Scene& scene);
    ~PhysicsWorldImpl();

    // Membership, called by the components.
    void RegisterCollider(Collider& c);
    void UnregisterCollider(Collider& c);
    void RegisterBody(Rigidbody& b);
    void UnregisterBody(Rigidbody& b);
    void MarkPending(ColliderEntry& e);
    void MarkDirty(BodyEntry& b);

    // Sync.
    void ApplyPending();
    // Whether objects moved here get their broadphase boxes now, or leave them to the step
    // that follows at once (it updates the box of every active object that is not resting).
    enum class Boxes { Update, LeaveToStep };
    void SyncMoved(Boxes boxes);
    // Static colliders whose transform, or one above it, was written since the last sync.
    void SyncStatics();
    void VisitPoses(Transform& t, bool aboveChanged);
    void SyncStatic(StaticSlot& slot);
    void BuildCollider(ColliderEntry& e);  // its own object waits in objectsToAdd
    void AddObjects();
    void DetachCollider(ColliderEntry& e);
    void RebuildBody(BodyEntry& b);
    void PlaceTriggers(BodyEntry& b, Boxes boxes = Boxes::Update);
    // By the body's frame, `frame` (its pose less its centre of mass), already worked out.
    void PlaceTriggers(BodyEntry& b, const btTransform& frame, Boxes boxes);
    void RefreshChildren(BodyEntry& b);
    void AddStaticSlot(ColliderEntry& e);
    void RemoveStaticSlot(ColliderEntry& e);
    void ApplyDamping(BodyEntry& b);
    BodyEntry* NearestBody(const Collider& c) const;

    // Contacts.
    void Step(float dt);
    void WriteBack();
    void OptimizeStaticTree();
    void ScanContacts();
    void DropPairs(const Collider* c);
    void Deliver();

    // Lookup from Bullet objects.
    static Role RoleOf(const btCollisionObject* o) { return static_cast<Role>(o->getUserIndex()); }
    static ColliderEntry* EntryOf(const btCollisionObject* o, int childIndex);
    static ColliderEntry* EntryOf(const Collider& c) { return c.entry_; }
    // The Bullet object a collider is simulated as: its own, or its body's.
    static const btCollisionObject* ObjectOf(const ColliderEntry& e) {
        if (e.object) return e.object.get();
        return e.owner && e.owner->rb ? e.owner->rb.get() : nullptr;
    }
    bool LayersCollide(int a, int b) const { return (ignore[a & 31] & (1u << (b & 31))) == 0; }
    static bool PairWanted(const btCollisionObject* a, const btCollisionObject* b);
    bool Accepts(const Collider& c, int layerMask, QueryTriggers triggers) const;

    PhysicsWorld& owner;
    Scene& scene;
    FrameLoop* loop = nullptr;
    int hookId = 0;
    float stepLength = 0.02f;

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    CompoundPairCreators compoundCreators;
    std::unique_ptr<PairDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<MoversWorld> world;
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<ColliderEntry*> pendingColliders;
    std::vector<ColliderEntry*> objectsToAdd;
    PoseRecords poseRecords;
    std::vector<StaticSlot> statics;
    // The static colliders of each transform that has some, for the walk over written poses.
    std::unordered_map<const Transform*, std::vector<ColliderEntry*>> staticsAt;
    std::vector<BodyEntry*> dirtyBodies;
    // Another world was built for the same scene while this one lives: the watches on the
    // scene's transforms are not all this world's.
    bool sceneShared = false;
    unsigned ignore[32] = {};

    struct PairState {
        Ref<Collider> a, b;
        const Collider* rawA;
        const Collider* rawB;
        bool trigger;
        uint64_t lastSeen;
    };
    // Colliders in touch, by their sequence numbers (smaller first), in that order: the order
    // their exits are told in.
    using PairKey = std::pair<uint64_t, uint64_t>;
    std::vector<std::pair<PairKey, PairState>> pairs;
    uint64_t stepIndex = 0;
    int optimizedLeaves = 0;

    struct Event {
        enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit } kind;
        Ref<Collider> a, b;
        ContactPoint point;  // as seen from a
        bool hasPoint = false;
        Vector3 velocityA{0}, velocityB{0};
    };
    std::vector<Event> enters, exits;
};

}  // namespace engine
