/*
 * Mirrors scene transforms, colliders and rigid bodies into a Bullet world and decides which pairs
 * of objects may meet. SyncMoved compares poses with those captured earlier: plain moves go
 * straight to Bullet, while changes of scale or parent queue a rebuild. ApplyPending then drains
 * the queues, colliders before bodies, because a body's compound and inertia come from its
 * colliders' finished shapes. Solids on a body become children of its compound; triggers and
 * static colliders get collision objects of their own. User pointers and roles lead from Bullet
 * objects back to entries.
 */
#include <algorithm>
#include <cmath>
#include <deque>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

btTransform Shift(const btVector3& by) {
    return btTransform(btQuaternion::getIdentity(), by);
}

bool IsBodyRole(Role r) {
    return r == Role::DynamicBody || r == Role::KinematicBody || r == Role::BodyTrigger;
}

// The role decides what the user pointer holds: a BodyEntry for bodies, a ColliderEntry for body
// triggers, whose owner is the body. Static roles have no body and give null.
const BodyEntry* BodyOf(const btCollisionObject* o) {
    switch (PhysicsWorldImpl::RoleOf(o)) {
        case Role::DynamicBody:
        case Role::KinematicBody:
            return static_cast<const BodyEntry*>(o->getUserPointer());
        case Role::BodyTrigger:
            return static_cast<const ColliderEntry*>(o->getUserPointer())->owner;
        default:
            return nullptr;
    }
}

// Layer matrix for the children of a compound (a body's colliders) against another shape.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ea = static_cast<const ColliderEntry*>(a->getUserPointer());
    auto* eb = static_cast<const ColliderEntry*>(b->getUserPointer());
    if (!ea || !eb) return true;
    return ea->world->LayersCollide(ea->collider->gameObject().layer(),
                                    eb->collider->gameObject().layer());
}

}  // namespace

// Shared by the broadphase filter and the dispatcher, so both stages agree. Apart from its own
// triggers, a dynamic body meets everything. Without one, the pair needs a trigger and a body
// role: kinematic against static trigger is kept, kinematic against static solid and two static
// triggers are dropped.
bool PhysicsWorldImpl::PairWanted(const btCollisionObject* a, const btCollisionObject* b) {
    Role ra = RoleOf(a), rb = RoleOf(b);
    const BodyEntry* ba = BodyOf(a);
    if (ba && ba == BodyOf(b)) return false;  // a body never touches its own triggers
    if (ra == Role::DynamicBody || rb == Role::DynamicBody) return true;
    bool trigger = ra == Role::StaticTrigger || ra == Role::BodyTrigger ||
                   rb == Role::StaticTrigger || rb == Role::BodyTrigger;
    return trigger && (IsBodyRole(ra) || IsBodyRole(rb));
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return PhysicsWorldImpl::PairWanted(static_cast<btCollisionObject*>(a->m_clientObject),
                                        static_cast<btCollisionObject*>(b->m_clientObject));
}

bool PairDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!PhysicsWorldImpl::PairWanted(a, b)) return false;
    if (a->getInternalType() == btCollisionObject::CO_RIGID_BODY ||
        b->getInternalType() == btCollisionObject::CO_RIGID_BODY)
        return true;  // a body's colliders are matched one by one (ChildShapesCollide)
    // Neither object is a rigid body here, so both user pointers hold the ColliderEntry set in
    // BuildCollider.
    auto* ea = static_cast<const ColliderEntry*>(a->getUserPointer());
    auto* eb = static_cast<const ColliderEntry*>(b->getUserPointer());
    return world_.LayersCollide(ea->collider->gameObject().layer(),
                                eb->collider->gameObject().layer());
}

// Both hooks are process-wide Bullet globals, one for a compound against a single shape, one for
// two compounds. That is why ChildShapesCollide takes the world from the entry.
void InstallChildShapeFilters() {
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
}

// childIndex is a position in the body's compound, which children mirrors. An index out of range,
// such as -1, still resolves when there is exactly one child; otherwise the collider is ambiguous
// and the result null.
ColliderEntry* PhysicsWorldImpl::EntryOf(const btCollisionObject* o, int childIndex) {
    if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY) {
        auto* b = static_cast<BodyEntry*>(o->getUserPointer());
        if (!b) return nullptr;
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->children.size())
            return b->children[childIndex];
        return b->children.size() == 1 ? b->children[0] : nullptr;
    }
    return static_cast<ColliderEntry*>(o->getUserPointer());
}

// Climbs from the collider's own object through its parents, so the closest Rigidbody wins. One
// without an entry, or in another world, is passed over and the search goes on upwards.
BodyEntry* PhysicsWorldImpl::NearestBody(const Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject().components()) {
            auto* r = dynamic_cast<Rigidbody*>(comp.get());
            if (r && r->entry_ && r->world_ == &owner) return r->entry_;
        }
    }
    return nullptr;
}

// Unhooks the entry from the world, its body and the static list. The collision object and the
// compound hold the shape by raw pointer, so both must let go before built is cleared.
void PhysicsWorldImpl::DetachCollider(ColliderEntry& e) {
    if (e.object) {
        if (e.inWorld) world->removeCollisionObject(e.object.get());
        e.inWorld = false;
        e.object.reset();
    }
    if (BodyEntry* b = e.owner) {
        if (e.childIndex >= 0 && b->compound && e.built.shape) {
            b->compound->removeChildShape(e.built.shape.get());
            // Bullet fills the gap with the last child, so another entry's stored index may be
            // stale now.
            RefreshChildren(*b);
        }
        std::erase(b->solids, &e);
        std::erase(b->triggers, &e);
        MarkDirty(*b);
    }
    e.owner = nullptr;
    e.childIndex = -1;
    e.built = BuiltShape{};
    RemoveStaticSlot(e);
}

// Makes children[i] the entry of compound child i and sets its childIndex to match. Must run after
// children are added or removed, since EntryOf and SyncMoved rely on those indices.
void PhysicsWorldImpl::RefreshChildren(BodyEntry& b) {
    b.children.clear();
    if (!b.compound) return;
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
        auto* e = static_cast<ColliderEntry*>(b.compound->getChildShape(i)->getUserPointer());
        e->childIndex = i;
        b.children.push_back(e);
    }
}

// Stores the parent and local pose that SyncStatic compares against. staticsAt keeps a list per
// transform, as one object may carry several colliders.
void PhysicsWorldImpl::AddStaticSlot(ColliderEntry& e) {
    const Transform& t = e.collider->transform();
    e.staticSlot = statics.size();
    statics.push_back({&t, t.parent(), t.localPosition(), t.localRotation(), t.localScale(),
                       t.parent() ? poseRecords.Acquire(t.parent()) : nullptr, &e});
    staticsAt[&t].push_back(&e);
    e.collider->transform().AddPoseWatch();
}

void PhysicsWorldImpl::RemoveStaticSlot(ColliderEntry& e) {
    if (e.staticSlot == static_cast<size_t>(-1)) return;
    size_t i = e.staticSlot;
    e.collider->transform().RemovePoseWatch();
    poseRecords.Release(statics[i].up);
    if (auto at = staticsAt.find(statics[i].transform); at != staticsAt.end()) {
        std::erase(at->second, &e);
        if (at->second.empty()) staticsAt.erase(at);
    }
    // Fills the gap with the last slot: removing slot 1 of 4 moves slot 3 to 1 and corrects that
    // entry's staticSlot. The removed slot's parent record is released above, before it is
    // overwritten.
    if (i + 1 != statics.size()) {
        statics[i] = statics.back();
        statics[i].entry->staticSlot = i;
    }
    statics.pop_back();
    e.staticSlot = static_cast<size_t>(-1);
}

// Builds the collider as a future compound child, a body trigger or a static object. The owner
// must be compared before DetachCollider clears it, or a change of body would go unnoticed.
void PhysicsWorldImpl::BuildCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    BodyEntry* body = NearestBody(c);
    bool moved = body != e.owner;
    DetachCollider(e);
    if (moved) DropPairs(&c);
    Transform& t = c.transform();
    e.scale = t.lossyScale();
    e.built = BuildShape(c.shape(), e.scale, body != nullptr, c.gameObject().name());
    if (body) {
        e.owner = body;
        Transform& bt = body->body->transform();
        e.relative = WorldPose(bt).inverse() * WorldPose(t);
        e.watch.Capture(t, &bt);
    }
    if (!e.built.shape) {
        if (body) body->solids.push_back(&e);  // keeps membership; nothing to simulate
        return;
    }
    e.built.shape->setUserPointer(&e);
    if (body && !c.isTrigger()) {
        body->solids.push_back(&e);
        MarkDirty(*body);
        return;
    }
    // A trigger needs its own object even on a body: the no-contact-response flag covers a whole
    // object, not one child of a compound.
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.built.shape.get());
    e.object->setUserPointer(&e);
    e.object->setFriction(kFriction);
    int flags = c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (body) {
        body->triggers.push_back(&e);
        body->triggersPlaced = false;
        e.object->setUserIndex(static_cast<int>(Role::BodyTrigger));
        e.object->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        e.object->setActivationState(DISABLE_DEACTIVATION);
        e.object->setWorldTransform(WorldPose(t) * Shift(e.built.offset));
    } else {
        e.object->setUserIndex(
            static_cast<int>(c.isTrigger() ? Role::StaticTrigger : Role::StaticSolid));
        e.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        // Asleep: Bullet leaves its box alone at every step; SyncMoved updates it when moved.
        e.object->setActivationState(ISLAND_SLEEPING);
        e.object->setWorldTransform(WorldPose(t) * Shift(e.built.offset));
        AddStaticSlot(e);
    }
    objectsToAdd.push_back(&e);
}

void PhysicsWorldImpl::AddObjects() {
    // Bullet's tree takes objects one by one and keeps no balance: a road added piece after
    // piece would become a long chain that every insertion walks. Adding the middle object of
    // each half first (splitting along the widest side) keeps it shallow.
    std::vector<ColliderEntry*>& list = objectsToAdd;
    const size_t n = list.size();
    auto centre = [](const ColliderEntry* e) { return e->object->getWorldTransform().getOrigin(); };
    std::vector<ColliderEntry*> order;
    order.reserve(n);
    // Taken breadth first. Five objects on a line are added as 2, 1, 4, 0, 3: the middle of the
    // whole, then of each half, then the rest.
    std::deque<std::pair<size_t, size_t>> ranges{{0, n}};
    while (!ranges.empty()) {
        auto [lo, hi] = ranges.front();
        ranges.pop_front();
        if (lo >= hi) continue;
        btVector3 min = centre(list[lo]), max = min;
        for (size_t i = lo + 1; i < hi; ++i) {
            min.setMin(centre(list[i]));
            max.setMax(centre(list[i]));
        }
        const int axis = (max - min).maxAxis();
        const size_t mid = lo + (hi - lo) / 2;
        // Only the middle element must be in place, so a full sort isn't needed. It belongs to
        // neither half and isn't moved again; ties go by sequence, which keeps the order
        // repeatable.
        std::nth_element(list.begin() + lo, list.begin() + mid, list.begin() + hi,
                         [&](const ColliderEntry* a, const ColliderEntry* b) {
                             btScalar ca = centre(a)[axis], cb = centre(b)[axis];
                             if (ca != cb) return ca < cb;
                             return a->collider->sequence() < b->collider->sequence();
                         });
        order.push_back(list[mid]);
        ranges.emplace_back(lo, mid);
        ranges.emplace_back(mid + 1, hi);
    }
    list.clear();
    for (ColliderEntry* e : order) {
        world->addCollisionObject(e->object.get());
        e->inWorld = true;
    }
}

// Replaces the Bullet body, taking velocity from the old one if it exists, otherwise from the
// component. The old body leaves the world and is destroyed before its compound is replaced, since
// it points at that shape.
void PhysicsWorldImpl::RebuildBody(BodyEntry& b) {
    Rigidbody& r = *b.body;
    btVector3 v = ToBt(r.velocity_), w = ToBt(r.angularVelocity_);
    if (b.rb) {
        v = b.rb->getLinearVelocity();
        w = b.rb->getAngularVelocity();
        world->removeRigidBody(b.rb.get());
        b.rb.reset();
    }
    Transform& t = r.transform();
    const btTransform pose = WorldPose(t);
    b.scale = t.lossyScale();

    if (r.centerOfMassSet_) {
        b.com = ToBt(r.centerOfMass_);
    } else {
        // Mean of the shape centres weighted by volume: volumes 1 and 3 at x = 0 and 4 give 12 / 4
        // = 3. With no volume the body's origin is used.
        btVector3 sum(0, 0, 0);
        float volume = 0;
        for (ColliderEntry* e : b.solids) {
            if (!e->built.shape) continue;
            sum += (e->relative * e->built.offset) * e->built.volume;
            volume += e->built.volume;
        }
        b.com = volume > 0 ? sum / volume : btVector3(0, 0, 0);
    }

    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    for (ColliderEntry* e : b.solids) {
        if (!e->built.shape) continue;
        // Bullet takes a body's origin as its centre of mass, so children are shifted back by com.
        // With com at x = 1 and a collider at 3, the child sits at 2 and comPose adds the 1 again.
        b.compound->addChildShape(Shift(-b.com) * e->relative * Shift(e->built.offset),
                                  e->built.shape.get());
    }
    RefreshChildren(b);
    btCollisionShape* shape = b.compound.get();
    if (b.children.empty()) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    }

    const bool kinematic = r.isKinematic_;
    // Bullet treats mass 0 as immovable, so a dynamic body gets at least 1e-6.
    const float mass = kinematic ? 0.0f : std::max(r.mass_, 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (b.children.empty()) {
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5
        } else {
            b.compound->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = kFriction;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserPointer(&b);
    b.rb->setUserIndex(static_cast<int>(kinematic ? Role::KinematicBody : Role::DynamicBody));
    const btTransform comPose = pose * Shift(b.com);
    b.rb->setWorldTransform(comPose);
    b.rb->setInterpolationWorldTransform(comPose);
    if (kinematic)
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.rb->setActivationState(DISABLE_DEACTIVATION);
    // Must be set before addRigidBody, which gives a dynamic body the world's gravity unless this
    // flag is there.
    if (!r.useGravity_) b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    auto c = r.constraints_;
    using RC = RigidbodyConstraints;
    b.rb->setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1,
                                    HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                                    HasFlag(c, RC::FreezePositionZ) ? 0 : 1));
    b.rb->setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1,
                                     HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                                     HasFlag(c, RC::FreezeRotationZ) ? 0 : 1));
    world->addRigidBody(b.rb.get());
    ApplyDamping(b);
    if (!kinematic) {
        // Frozen axes have factor 0, which also clears velocity carried over along them.
        b.rb->setLinearVelocity(v * b.rb->getLinearFactor());
        b.rb->setAngularVelocity(w * b.rb->getAngularFactor());
    }
    b.watch.Capture(t, nullptr);
    PlaceTriggers(b);
}

void PhysicsWorldImpl::PlaceTriggers(BodyEntry& b, Boxes boxes) {
    if (!b.rb) return;
    if (b.triggers.empty()) {
        b.triggersPlaced = true;
        return;
    }
    // Takes the centre of mass shift out again, because each trigger's relative pose is measured
    // from the transform, not from the Bullet body's origin.
    PlaceTriggers(b, b.rb->getWorldTransform() * Shift(-b.com), boxes);
}

void PhysicsWorldImpl::PlaceTriggers(BodyEntry& b, const btTransform& frame, Boxes boxes) {
    for (ColliderEntry* e : b.triggers) {
        if (!e->object) continue;
        e->object->setWorldTransform(frame * e->relative * Shift(e->built.offset));
        if (e->inWorld && boxes == Boxes::Update) world->updateSingleAabb(e->object.get());
    }
    b.triggersPlaced = true;
}

void PhysicsWorldImpl::ApplyDamping(BodyEntry& b) {
    // Damping per second as a share of the velocity lost per step, in Bullet's form.
    auto convert = [&](float drag) {
        // Bullet scales velocity by pow(1 - damping, dt). Drag 1 with 0.02 s steps should keep
        // 0.98 per step, so damping is 1 - 0.98^50, about 0.636. Drag of 1 / stepLength or more
        // gives damping 1, a full stop.
        float kept = std::max(0.0f, 1.0f - drag * stepLength);
        return kept > 0 ? 1.0f - std::pow(kept, 1.0f / stepLength) : 1.0f;
    };
    b.rb->setDamping(convert(b.body->drag_), convert(b.body->angularDrag_));
}

// Each queue is swapped out first, so entries marked during a round land in a fresh list, not the
// one being iterated, and the outer loop picks them up. Colliders go first because building a
// solid marks its body dirty.
void PhysicsWorldImpl::ApplyPending() {
    while (!pendingColliders.empty() || !dirtyBodies.empty()) {
        std::vector<ColliderEntry*> pending;
        pending.swap(pendingColliders);
        for (ColliderEntry* e : pending) {
            e->pending = false;
            BuildCollider(*e);
        }
        AddObjects();
        std::vector<BodyEntry*> dirty;
        dirty.swap(dirtyBodies);
        for (BodyEntry* b : dirty) {
            b->dirty = false;
            RebuildBody(*b);
        }
    }
}

// Handles bodies with their colliders, then statics, and last the rebuilds that both have queued.
// boxes tells whether moved triggers get their broadphase boxes refreshed here.
void PhysicsWorldImpl::SyncMoved(Boxes boxes) {
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.rb) continue;
        Transform& t = b.body->transform();
        auto change = b.watch.Compare(t, nullptr);
        // Shapes are built for one lossy scale, and a new parent may change which body owns a
        // collider, so neither case can be patched in place.
        if (change == PoseWatch::Change::Reparented ||
            (change == PoseWatch::Change::Moved && t.lossyScale() != b.scale)) {
            for (ColliderEntry* e : b.solids)
                MarkPending(*e);
            for (ColliderEntry* e : b.triggers)
                MarkPending(*e);
            MarkDirty(b);
            continue;
        }
        bool membersMoved = false;
        for (auto* list : {&b.solids, &b.triggers}) {
            for (ColliderEntry* e : *list) {
                Transform& ct = e->collider->transform();
                auto cc = e->watch.Compare(ct, &t);
                if (cc == PoseWatch::Change::None) continue;
                if (cc == PoseWatch::Change::Reparented || ct.lossyScale() != e->scale) {
                    MarkPending(*e);
                    continue;
                }
                e->relative = WorldPose(t).inverse() * WorldPose(ct);
                e->watch.Capture(ct, &t);
                membersMoved = true;
                // Only solids in the compound have a child to move; triggers keep childIndex -1
                // and follow through PlaceTriggers below.
                if (e->childIndex >= 0 && b.compound)
                    b.compound->updateChildTransform(
                        e->childIndex, Shift(-b.com) * e->relative * Shift(e->built.offset));
            }
        }
        if (change == PoseWatch::Change::Moved) {
            // Game code moved the transform: put the body there, keeping its velocity.
            const btTransform pose = WorldPose(t) * Shift(b.com);
            b.rb->setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose, because Bullet derives its
            // velocity from the difference between that and the new world transform.
            if (!b.body->isKinematic_) b.rb->setInterpolationWorldTransform(pose);
            b.watch.Capture(t, nullptr);
        }
        if (change == PoseWatch::Change::Moved || membersMoved) PlaceTriggers(b, boxes);
    }
    SyncStatics();
    ApplyPending();
}

// Only transforms written since the last sync, and everything below them, can have moved a
// static collider: the walk follows the transforms' pose marks down from the roots, only into
// subtrees that hold static colliders (the transforms' watches), and clears them behind it.
// Each static collider watches its transform once, so once the roots passed hold as many
// watches as there are static colliders, no root after them holds one (unless another world
// watches in the same scene).
void PhysicsWorldImpl::SyncStatics() {
    poseRecords.NextSync();
    // Counts the watches still to be found. With three statics and roots holding 2, 0 and 1, it
    // goes 3, 1, 1, 0 and the loop ends. In a shared scene it starts at the maximum, so the walk
    // isn't cut short.
    size_t unseen = sceneShared ? static_cast<size_t>(-1) : statics.size();
    for (size_t i = 0, n = scene.rootCount(); i < n && unseen > 0; ++i) {
        Transform& t = scene.root(i)->transform();
        const size_t watches = static_cast<size_t>(std::max(t.poseWatchesBelow(), 0));
        if (watches == 0) continue;
        unseen -= std::min(unseen, watches);
        if (t.poseChangedBelow()) VisitPoses(t, false);
    }
}

// A moved parent moves everything below it, so changed is handed down even to children without a
// mark of their own. Marks are cleared after the children, whose visit depends on them.
void PhysicsWorldImpl::VisitPoses(Transform& t, bool aboveChanged) {
    const bool changed = aboveChanged || t.poseChanged();
    if (changed && t.poseWatchesHere() > 0) {
        if (auto at = staticsAt.find(&t); at != staticsAt.end())
            for (ColliderEntry* e : at->second)
                SyncStatic(statics[e->staticSlot]);
    }
    for (Transform* child : t.children())
        if (child->poseWatchesBelow() > 0 && (changed || child->poseChangedBelow()))
            VisitPoses(*child, changed);
    t.ClearPoseMarks();
}

// Compares the transform's own parent and local pose with the slot, and asks the parent's record
// about changes further up. A plain move updates the slot and the existing object.
void PhysicsWorldImpl::SyncStatic(StaticSlot& slot) {
    const Transform& t = *slot.transform;
    auto change = PoseWatch::Change::None;
    if (t.parent() != slot.parent) {
        change = PoseWatch::Change::Reparented;
    } else {
        if (slot.position != t.localPosition() || slot.rotation != t.localRotation() ||
            slot.scale != t.localScale())
            change = PoseWatch::Change::Moved;
        // std::max lets the graver change win, which relies on the enum running from None through
        // Moved to Reparented.
        if (slot.up) change = std::max(change, poseRecords.State(*slot.up));
    }
    if (change == PoseWatch::Change::None) return;
    ColliderEntry& e = *slot.entry;
    if (change == PoseWatch::Change::Reparented || t.lossyScale() != e.scale) {
        MarkPending(e);  // rebuilt after the walk, which renews its slot
        return;
    }
    slot.position = t.localPosition();
    slot.rotation = t.localRotation();
    slot.scale = t.localScale();
    e.object->setWorldTransform(WorldPose(t) * Shift(e.built.offset));
    world->updateSingleAabb(e.object.get());
    world->rays().Moved(e.object.get());
}

}  // namespace engine
