/*
 * Advances the world by one step and turns Bullet's contact points into enter and exit events for
 * game components. A step applies waiting changes, simulates, writes poses back to the transforms,
 * compares the touching pairs with those remembered from earlier steps, and then delivers the
 * events. The pair list, kept sorted by key, is the memory between steps: a new pair queues an
 * enter, and one that was neither seen nor found still close queues an exit. Delivery comes last,
 * so callbacks see the new poses and a finished scan.
 */
#include <algorithm>
#include <cstdlib>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/TreeRebuild.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Two colliders touch while some point of theirs is at most this far apart.
constexpr float kContactOffset = 0.01f;

// Still taking part: alive, and not switched off since the event was queued.
bool Live(const Ref<Collider>& c) {
    return c && PhysicsWorldImpl::EntryOf(*c) != nullptr;
}

// A collider that belongs to a body reports through the body's object, so scripts there hear
// contacts of colliders further down; one without a body reports through its own object.
GameObject& Receiver(Collider& c) {
    ColliderEntry* e = PhysicsWorldImpl::EntryOf(c);
    if (e && e->owner) return e->owner->body->gameObject();
    return c.gameObject();
}

Vector3 VelocityOf(const ColliderEntry* e) {
    // Taken before the step, because by the time contacts are scanned the solver has already
    // changed the velocities.
    return e && e->owner ? FromBt(e->owner->preStepVelocity) : Vector3(0);
}

// Where a collider's shape is in the world now.
bool ShapePose(const ColliderEntry& e, btTransform& out) {
    // A collider either has a Bullet object of its own or is a child of its body's compound, where
    // the world pose is the body's pose times the child's. False means there is no pose to test,
    // as when the body has not been built.
    if (e.object) {
        out = e.object->getWorldTransform();
        return true;
    }
    const BodyEntry* b = e.owner;
    if (!b || !b->rb || !b->compound || e.childIndex < 0) return false;
    out = b->rb->getWorldTransform() * b->compound->getChildTransform(e.childIndex);
    return true;
}

// Whether two convex colliders are still within the contact offset. Bullet's box-box test
// only reports overlaps, so a body gliding over a surface can lose its points for a step
// while it is still touching; this keeps such a contact alive.
bool WithinOffset(const ColliderEntry& a, const ColliderEntry& b) {
    // The cast to btConvexShape below is valid only for convex shapes, so any other pair counts as
    // not touching here.
    if (!a.built.shape || !b.built.shape || !a.built.shape->isConvex() ||
        !b.built.shape->isConvex())
        return false;
    btTransform ta, tb;
    if (!ShapePose(a, ta) || !ShapePose(b, tb)) return false;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(a.built.shape.get()),
                          static_cast<const btConvexShape*>(b.built.shape.get()), &simplex, &depth);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // The distance is negative when the shapes overlap, so both an overlap and a gap of up to 0.01
    // pass.
    return result.m_hasResult && result.m_distance <= kContactOffset;
}

// Calls `fn` on every active and enabled component of `object` while both colliders live.
template <typename Fn>
void ForReceivers(GameObject& object, const Ref<Collider>& self, const Ref<Collider>& other,
                  const char* step, Fn&& fn) {
    if (!object.activeInHierarchy()) return;
    // A callback may add or destroy components, so the loop runs over its own list of references
    // instead of the object's. A destroyed component reads as null and is skipped, and one added
    // meanwhile is not called for this event.
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (auto& c : object.components())
        targets.emplace_back(c.get());
    for (auto& ref : targets) {
        // Checked again before each component, since the previous callback may have removed either
        // collider.
        if (!Live(self) || !Live(other)) return;
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        Scene::Guard(*c, step, [&] { fn(*c); });
    }
}

}  // namespace

void PhysicsWorldImpl::Step(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(dt > 0)) return;
    // The damping given to Bullet depends on the step length, so a new length means setting it
    // again on every built body.
    if (dt != stepLength) {
        stepLength = dt;
        for (auto& b : bodies)
            if (b->rb) ApplyDamping(*b);
    }
    ApplyPending();
    SyncMoved(Boxes::LeaveToStep);
    // Recorded after pending changes and moved transforms are in, and before the solver runs, so
    // that events report the speed of approach and not what is left after the bounce.
    for (auto& b : bodies)
        b->preStepVelocity = b->rb ? b->rb->getLinearVelocity() : btVector3(0, 0, 0);
    // With 0 as the substep limit Bullet takes exactly one step of length dt and does not split or
    // carry over time.
    world->stepSimulation(dt, 0, dt);
    // Raised before the scan: a pair whose lastSeen equals stepIndex was touching in this step,
    // and any other value is older.
    ++stepIndex;
    OptimizeStaticTree();
    WriteBack();
    ScanContacts();
    Deliver();
}

void PhysicsWorldImpl::OptimizeStaticTree() {
    // Bullet inserts resting objects into its tree one by one; a road laid piece after piece
    // makes that tree a long chain, which every ray and every step then walks. Rebuild it
    // whenever many objects came or went.
    btDbvt& fixed = broadphase->m_sets[1];
    // The count is compared with the one at the last rebuild, so small changes add up: after a
    // rebuild at 100 leaves, 116 leaves the tree alone and 117 rebuilds it.
    if (std::abs(fixed.m_leaves - optimizedLeaves) > 16) {
        RebuildTopDown(fixed);
        optimizedLeaves = fixed.m_leaves;
    }
}

void PhysicsWorldImpl::WriteBack() {
    for (auto& bp : bodies) {
        BodyEntry& b = *bp;
        if (!b.rb) continue;
        if (!b.body->isKinematic_) {
            // Bullet places a body by its centre of mass, so the offset is taken back out to get
            // the object's pose. With com (0, 1, 0) and an unrotated body at (0, 5, 0), the object
            // goes to (0, 4, 0).
            const btTransform frame =
                b.rb->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b.com);
            Transform& t = b.body->transform();
            t.setPosition(FromBt(frame.getOrigin()));
            t.setRotation(FromBt(frame.getRotation()));
            // Captured after both writes, so the watch holds the pose that the step itself
            // produced.
            b.watch.Capture(t, nullptr);
            PlaceTriggers(b, frame, Boxes::Update);
        } else if (!b.triggersPlaced) {
            PlaceTriggers(b);  // the step does not move a kinematic body
        }
    }
}

void PhysicsWorldImpl::ScanContacts() {
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        for (int p = 0; p < n; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet keeps some points whose surfaces have drifted apart; those beyond the offset
            // do not count as touching.
            if (pt.getDistance() > kContactOffset) continue;
            ColliderEntry* ea = EntryOf(m->getBody0(), pt.m_index0);
            ColliderEntry* eb = EntryOf(m->getBody1(), pt.m_index1);
            if (!ea || !eb || ea == eb) continue;
            Collider* a = ea->collider;
            Collider* b = eb->collider;
            // The lower sequence goes first, so colliders 7 and 3 give the key (3, 7) whichever
            // way round Bullet reports them.
            const PairKey key{std::min(a->sequence(), b->sequence()),
                              std::max(a->sequence(), b->sequence())};
            auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                       [](const auto& p, const PairKey& k) { return p.first < k; });
            // A pair can have several points and stay for many steps; only the first point of a
            // new pair queues an enter, later ones just refresh lastSeen.
            if (it != pairs.end() && it->first == key) {
                it->second.lastSeen = stepIndex;
                continue;
            }
            bool trigger = a->isTrigger() || b->isTrigger();
            // Inserting at the lower bound keeps the list sorted for the next search. The trigger
            // flag is stored with the pair, so its exit is of the same kind as its enter even if a
            // collider's setting changes in between.
            pairs.emplace(it, key,
                          PairState{Ref<Collider>(a), Ref<Collider>(b), a, b, trigger, stepIndex});
            Event ev;
            ev.kind = trigger ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter;
            ev.a = a;
            ev.b = b;
            ev.hasPoint = true;
            // The surfaces may overlap or be slightly apart, so the reported point is midway
            // between them. The normal stored next points from b towards a.
            ev.point.point =
                FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            ev.point.normal = FromBt(pt.m_normalWorldOnB);
            ev.point.separation = pt.getDistance();
            ev.point.thisCollider = a;
            ev.point.otherCollider = b;
            ev.velocityA = VelocityOf(ea);
            ev.velocityB = VelocityOf(eb);
            enters.push_back(std::move(ev));
        }
    }
    // Second pass: pairs that still touch are moved down over those that ended. They keep their
    // order, so the list stays sorted.
    size_t kept = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        PairState& state = pairs[i].second;
        if (state.lastSeen != stepIndex && state.a && state.b) {
            ColliderEntry* ea = EntryOf(*state.a);
            ColliderEntry* eb = EntryOf(*state.b);
            const btCollisionObject* oa = ea ? ObjectOf(*ea) : nullptr;
            const btCollisionObject* ob = eb ? ObjectOf(*eb) : nullptr;
            // Filters are asked again before the distance test, so a pair whose layers no longer
            // collide ends even if the shapes are still close.
            if (oa && ob && PairWanted(oa, ob) &&
                LayersCollide(state.a->gameObject().layer(), state.b->gameObject().layer()) &&
                WithinOffset(*ea, *eb))
                state.lastSeen = stepIndex;
        }
        if (state.lastSeen == stepIndex) {
            if (kept != i) pairs[kept] = std::move(pairs[i]);
            ++kept;
            continue;
        }
        Event ev;
        ev.kind = state.trigger ? Event::Kind::TriggerExit : Event::Kind::CollisionExit;
        ev.a = state.a;
        ev.b = state.b;
        exits.push_back(std::move(ev));
    }
    pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(kept), pairs.end());
}

// Forgets a collider's pairs without queuing exits. It compares the raw addresses, which still
// match after the references have gone null.
void PhysicsWorldImpl::DropPairs(const Collider* c) {
    std::erase_if(pairs, [&](auto& kv) { return kv.second.rawA == c || kv.second.rawB == c; });
}

void PhysicsWorldImpl::Deliver() {
    std::vector<Event> batch;
    // The queues are emptied before any callback runs, so an event queued by a callback waits for
    // the next delivery and cannot disturb this loop. Enters are delivered ahead of exits.
    batch.swap(enters);
    batch.insert(batch.end(), std::make_move_iterator(exits.begin()),
                 std::make_move_iterator(exits.end()));
    exits.clear();
    for (Event& ev : batch) {
        // Each event is told twice, first from a's side and then from b's.
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? ev.a : ev.b;
            const Ref<Collider>& other = side == 0 ? ev.b : ev.a;
            // Callbacks for the first side may remove a collider, in which case the second side is
            // not told.
            if (!Live(self) || !Live(other)) break;
            switch (ev.kind) {
                case Event::Kind::CollisionEnter:
                case Event::Kind::CollisionExit: {
                    Collision collision;
                    collision.collider = other.get();
                    collision.gameObject = &Receiver(*other);
                    collision.rigidbody = other->attachedRigidbody();
                    // The other's velocity minus one's own: if a moves at (5, 0, 0) and b rests, a
                    // is told (-5, 0, 0) and b (5, 0, 0).
                    collision.relativeVelocity =
                        side == 0 ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
                    if (ev.hasPoint) {
                        ContactPoint cp = ev.point;
                        // The stored point is seen from a. For b the normal is reversed and the
                        // colliders swapped, so the normal points towards the receiver on both
                        // sides.
                        if (side == 1) {
                            cp.normal = -cp.normal;
                            std::swap(cp.thisCollider, cp.otherCollider);
                        }
                        collision.contacts.push_back(cp);
                    }
                    bool enter = ev.kind == Event::Kind::CollisionEnter;
                    ForReceivers(Receiver(*self), self, other,
                                 enter ? "OnCollisionEnter" : "OnCollisionExit", [&](Component& c) {
                                     if (enter) {
                                         c.OnCollisionEnter(collision);
                                     } else {
                                         c.OnCollisionExit(collision);
                                     }
                                 });
                    break;
                }
                case Event::Kind::TriggerEnter:
                case Event::Kind::TriggerExit: {
                    bool enter = ev.kind == Event::Kind::TriggerEnter;
                    // The collider's own object hears it, and its body's object as well.
                    GameObject* own = &self->gameObject();
                    GameObject* bodyObject = &Receiver(*self);
                    std::vector<GameObject*> targets{own};
                    // A collider sitting on the body's own object is listed once, so its
                    // components do not hear the trigger twice.
                    if (bodyObject != own) targets.push_back(bodyObject);
                    for (GameObject* target : targets) {
                        ForReceivers(*target, self, other,
                                     enter ? "OnTriggerEnter" : "OnTriggerExit", [&](Component& c) {
                                         if (enter) {
                                             c.OnTriggerEnter(*other);
                                         } else {
                                             c.OnTriggerExit(*other);
                                         }
                                     });
                    }
                    break;
                }
            }
        }
    }
}

}  // namespace engine
