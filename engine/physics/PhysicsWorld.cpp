/*
 * Ties one Bullet world to a scene and keeps the lists of colliders and bodies that take part in
 * it. Registering a component makes an entry, points the component back at it and queues it; the
 * Bullet side catches up when the queues are applied, at a step or in SyncTransforms.
 * Unregistering undoes this in reverse: whatever refers to the entry goes first, the entry last. A
 * list shared by all worlds maps each scene to its newest world.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/MoversBroadphase.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The worlds alive now, by scene: how colliders and the static queries find theirs.
std::vector<std::pair<const Scene*, PhysicsWorld*>>& Worlds() {
    // Built on first call, so it exists even for a world made during static initialization. It
    // holds at most one pair per scene, because the constructor erases an older one before adding
    // its own.
    static std::vector<std::pair<const Scene*, PhysicsWorld*>> worlds;
    return worlds;
}

// Removes in constant time and does not keep the order: with four entries, removing index 1 moves
// entry 3 there and sets its index to 1. The entry is destroyed here, so callers must not use `e`
// afterwards.
template <typename Entry>
void SwapRemove(std::vector<std::unique_ptr<Entry>>& list, Entry& e) {
    size_t i = e.index;
    if (i + 1 != list.size()) {
        std::swap(list[i], list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

}  // namespace

void ApplyWorldSettings(btDiscreteDynamicsWorld& world) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Game code moves bodies into walls every step: most of an overlap goes in one step, and
    // by moving the body, not by giving it speed (which would make resting bodies bounce).
    world.getSolverInfo().m_erp2 = 0.8f;
    world.getSolverInfo().m_splitImpulse = 1;
    // Bullet counts an overlap as a negative distance and splits it off from velocity only if it
    // is not above this threshold. At 0 an overlap of 0.01 (-0.01) is split too; at -0.04 it would
    // be turned into speed.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    world.getSolverInfo().m_numIterations = 6;
    // Static colliders are moved only by SyncMoved, which updates their boxes itself.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& o, Scene& s) : owner(o), scene(s) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<PairDispatcher>(config.get(), *this);
    UseCompoundPairAlgorithm(*dispatcher, *config, compoundCreators);
    broadphase = std::make_unique<MoversBroadphase>();
    // The pair cache keeps only this pointer, so `filter` must live as long as the broadphase uses
    // it.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<MoversWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                          config.get());
    ApplyWorldSettings(*world);
    stepLength = Time::fixedDeltaTime();
    InstallChildShapeFilters();
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& b : bodies) {
        // Registering makes only the entry, so a body may still have no Bullet object here.
        if (b->rb) world->removeRigidBody(b->rb.get());
        // Components can outlive the world; cleared pointers keep them from reaching freed
        // entries.
        b->body->world_ = nullptr;
        b->body->entry_ = nullptr;
    }
    for (auto& c : colliders) {
        RemoveStaticSlot(*c);
        if (c->inWorld) world->removeCollisionObject(c->object.get());
        c->collider->world_ = nullptr;
        c->collider->entry_ = nullptr;
    }
    pairs.clear();
    colliders.clear();
    bodies.clear();
    // Reset by hand while all it points to still stands: `filter` is declared after `world`, so
    // the default order would destroy it first.
    world.reset();
}

void PhysicsWorldImpl::RegisterCollider(Collider& c) {
    // A collider that already belongs to a world, even another one, stays there.
    if (c.world_) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->world = this;
    entry->collider = &c;
    entry->index = colliders.size();
    c.world_ = &owner;
    c.entry_ = entry.get();
    colliders.push_back(std::move(entry));
    // `entry` was moved from above, so the entry is reached through the collider.
    MarkPending(*c.entry_);
}

void PhysicsWorldImpl::UnregisterCollider(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (!e) return;
    DetachCollider(*e);
    DropPairs(&c);
    // A pointer left in the queue would dangle once the entry is freed below.
    if (e->pending) std::erase(pendingColliders, e);
    c.world_ = nullptr;
    c.entry_ = nullptr;
    SwapRemove(colliders, *e);
}

void PhysicsWorldImpl::RegisterBody(Rigidbody& b) {
    if (b.world_) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->body = &b;
    entry->index = bodies.size();
    b.world_ = &owner;
    b.entry_ = entry.get();
    BodyEntry& e = *entry;
    bodies.push_back(std::move(entry));
    MarkDirty(e);
    // Colliders already in the world below this body now move with it (or with a body between).
    for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>())
        if (c->entry_ && c->world_ == &owner) MarkPending(*c->entry_);
}

void PhysicsWorldImpl::UnregisterBody(Rigidbody& b) {
    BodyEntry* e = b.entry_;
    if (!e) return;
    if (e->rb) world->removeRigidBody(e->rb.get());
    // Its colliders find their new place at the next sync; their contacts end silently.
    std::vector<ColliderEntry*> members = e->solids;
    members.insert(members.end(), e->triggers.begin(), e->triggers.end());
    for (ColliderEntry* c : members) {
        DetachCollider(*c);
        DropPairs(c->collider);
        MarkPending(*c);
    }
    if (e->dirty) std::erase(dirtyBodies, e);
    b.velocity_ = Vector3(0);
    b.angularVelocity_ = Vector3(0);
    b.world_ = nullptr;
    b.entry_ = nullptr;
    SwapRemove(bodies, *e);
}

// The flag mirrors membership in the queue, so an entry is listed once however often it is marked.
// Whoever empties the queue must clear the flag too, or later marks are lost.
void PhysicsWorldImpl::MarkPending(ColliderEntry& e) {
    if (e.pending) return;
    e.pending = true;
    pendingColliders.push_back(&e);
}

void PhysicsWorldImpl::MarkDirty(BodyEntry& b) {
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies.push_back(&b);
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<PhysicsWorldImpl>(*this, scene)) {
    // Looked up before this world is listed, or it would find itself.
    if (PhysicsWorld* earlier = Of(scene)) {
        Log::Error("a second physics world was built for one scene; it takes over");
        earlier->impl_->sceneShared = true;
        impl_->sceneShared = true;
    }
    std::erase_if(Worlds(), [&](auto& w) { return w.first == &scene; });
    Worlds().emplace_back(&scene, this);
    // Bodies first, so that colliders already active find them.
    scene.ForEachComponent([&](Component& c) {
        if (auto* b = dynamic_cast<Rigidbody*>(&c); b && b->isActiveAndEnabled())
            impl_->RegisterBody(*b);
    });
    scene.ForEachComponent([&](Component& c) {
        if (auto* col = dynamic_cast<Collider*>(&c); col && col->isActiveAndEnabled())
            impl_->RegisterCollider(*col);
    });
}

PhysicsWorld::~PhysicsWorld() {
    Detach();
    // Matched by world, not by scene: destroying a world that was replaced leaves its successor
    // listed.
    std::erase_if(Worlds(), [&](auto& w) { return w.second == this; });
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    for (auto& [s, w] : Worlds()) {
        if (s == &scene) return w;
    }
    return nullptr;
}

Scene& PhysicsWorld::scene() const {
    return impl_->scene;
}

void PhysicsWorld::Attach(FrameLoop& loop) {
    // Without this a second Attach would leave two hooks, and the world would step twice per fixed
    // step.
    Detach();
    impl_->loop = &loop;
    impl_->hookId =
        loop.AddHook(FrameLoop::Phase::FixedStep, [this] { Step(Time::fixedDeltaTime()); });
}

void PhysicsWorld::Detach() {
    if (!impl_->loop) return;
    impl_->loop->RemoveHook(impl_->hookId);
    impl_->loop = nullptr;
}

void PhysicsWorld::Step(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    impl_->ApplyPending();
    // No step follows here to refresh the broadphase boxes, so they are updated now.
    impl_->SyncMoved(PhysicsWorldImpl::Boxes::Update);
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world->getGravity());
}

void PhysicsWorld::setGravity(const Vector3& g) {
    impl_->world->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, not " + std::to_string(layer1) +
                   " and " + std::to_string(layer2));
        return;
    }
    unsigned* m = impl_->ignore;
    if (ignore) {
        // Both rows are written, so LayersCollide need read only one: for layers 3 and 8, row 3
        // gains bit 8 and row 8 gains bit 3.
        m[layer1] |= 1u << layer2;
        m[layer2] |= 1u << layer1;
    } else {
        m[layer1] &= ~(1u << layer2);
        m[layer2] &= ~(1u << layer1);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Checked here because LayersCollide wraps its arguments: layer 32 would be answered as layer
    // 0.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !impl_->LayersCollide(layer1, layer2);
}

size_t PhysicsWorld::colliderCount() const {
    // Includes colliders still waiting for their first sync.
    return impl_->colliders.size();
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}

}  // namespace engine
