/*
 * Walks two physics rigs side by side and stops at the first value that differs, naming the step
 * and, where it can, the object or pair. Objects come first, then the broadphase's counts and
 * pairs, then the contacts, so a failure points to the earliest of these parts that disagrees.
 * Pointers differ between the rigs, so identity goes by user index and floating-point state is
 * compared as raw bytes.
 */
#pragma once

// Compares what two Bullet worlds built alike hold after the same steps, to the bit. Every
// object carries its own number in its user index, to match objects across the two worlds.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstring>
#include <string>

namespace engine {

// Stricter than ==: 0 and -0 differ, while a NaN equals another with the same bits. The whole
// object is compared, including a btVector3's unused fourth float and any padding, so T should be
// a plain value type without pointers.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Everything a step leaves behind in two rigs (each with its `world`, `broadphase` and
// `dispatcher`), object by object in the world's order: pose, velocities, island fields and
// activation; the broadphase's pairs in order; and every contact point.
template <typename RigA, typename RigB>
void ExpectSameState(RigA& a, RigB& b, int step) {
    // The assertions leave only this function when they fail, so a caller looping over steps has
    // to check for a fatal failure itself if it wants to stop there.
    const std::string at = "step " + std::to_string(step);
    btCollisionObjectArray& oa = a.world.getCollisionObjectArray();
    btCollisionObjectArray& ob = b.world.getCollisionObjectArray();
    ASSERT_EQ(oa.size(), ob.size()) << at;
    for (int i = 0; i < oa.size(); ++i) {
        btCollisionObject& p = *oa[i];
        btCollisionObject& q = *ob[i];
        const std::string which = at + " object " + std::to_string(p.getUserIndex());
        // Objects are paired by their place in the array, so the same objects in another order
        // fail here, before any of their state is compared.
        ASSERT_EQ(p.getUserIndex(), q.getUserIndex()) << which;
        ASSERT_TRUE(SameBits(p.getWorldTransform(), q.getWorldTransform())) << which;
        ASSERT_EQ(p.getIslandTag(), q.getIslandTag()) << which;
        ASSERT_EQ(p.getCompanionId(), q.getCompanionId()) << which;
        ASSERT_TRUE(SameBits(p.getHitFraction(), q.getHitFraction())) << which;
        ASSERT_EQ(p.getActivationState(), q.getActivationState()) << which;
        // Bullet derives a kinematic body's velocity from the change between this pose and the
        // current one, so a difference here could surface only in a later step.
        ASSERT_TRUE(
            SameBits(p.getInterpolationWorldTransform(), q.getInterpolationWorldTransform()))
            << which;
        ASSERT_TRUE(
            SameBits(p.getInterpolationLinearVelocity(), q.getInterpolationLinearVelocity()))
            << which;
        ASSERT_TRUE(
            SameBits(p.getInterpolationAngularVelocity(), q.getInterpolationAngularVelocity()))
            << which;
        // The upcast gives null for an object that is not a rigid body and so has no such
        // velocities. That q is of the same kind as p rests on the rigs being built alike.
        if (const btRigidBody* bp = btRigidBody::upcast(&p)) {
            const btRigidBody* bq = btRigidBody::upcast(&q);
            ASSERT_TRUE(SameBits(bp->getLinearVelocity(), bq->getLinearVelocity())) << which;
            ASSERT_TRUE(SameBits(bp->getAngularVelocity(), bq->getAngularVelocity())) << which;
        }
        // These are the bounds last given to the proxy. The leaf's volume, compared below, may be
        // larger, as the tree adds a margin to moving objects, and it is what the tree's overlap
        // search uses.
        btVector3 minA, maxA, minB, maxB;
        a.broadphase.getAabb(p.getBroadphaseHandle(), minA, maxA);
        b.broadphase.getAabb(q.getBroadphaseHandle(), minB, maxB);
        ASSERT_TRUE(SameBits(minA, minB) && SameBits(maxA, maxB)) << which;
        // The cast holds because a btDbvtBroadphase makes all its handles as btDbvtProxy. Each
        // object must still be in its world, or it has no handle to look at.
        const auto* pp = static_cast<const btDbvtProxy*>(p.getBroadphaseHandle());
        const auto* pq = static_cast<const btDbvtProxy*>(q.getBroadphaseHandle());
        ASSERT_EQ(pp->stage, pq->stage) << which;
        ASSERT_TRUE(SameBits(pp->leaf->volume, pq->leaf->volume)) << which;
    }
    // The broadphase's own counts, which pace its clean-up of pairs and its tree's upkeep.
    ASSERT_EQ(a.broadphase.m_cid, b.broadphase.m_cid) << at;
    ASSERT_EQ(a.broadphase.m_newpairs, b.broadphase.m_newpairs) << at;
    ASSERT_EQ(a.broadphase.m_updates_call, b.broadphase.m_updates_call) << at;
    ASSERT_EQ(a.broadphase.m_updates_done, b.broadphase.m_updates_done) << at;
    ASSERT_EQ(a.broadphase.m_fixedleft, b.broadphase.m_fixedleft) << at;
    // Set 0 is the tree of moving proxies and set 1 the tree of those that have settled.
    ASSERT_EQ(a.broadphase.m_sets[0].m_leaves, b.broadphase.m_sets[0].m_leaves) << at;
    ASSERT_EQ(a.broadphase.m_sets[1].m_leaves, b.broadphase.m_sets[1].m_leaves) << at;
    btBroadphasePairArray& pa = a.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    btBroadphasePairArray& pb = b.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    ASSERT_EQ(pa.size(), pb.size()) << at;
    // A collision world stores the collision object as its proxy's client object, which leads back
    // to the number shared by both rigs.
    auto id = [](const btBroadphaseProxy* p) {
        return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex();
    };
    // Order counts, both of the pairs and of the two proxies within one, because pairs are handed
    // to the narrow phase in this order.
    for (int i = 0; i < pa.size(); ++i) {
        ASSERT_EQ(id(pa[i].m_pProxy0), id(pb[i].m_pProxy0)) << at << " pair " << i;
        ASSERT_EQ(id(pa[i].m_pProxy1), id(pb[i].m_pProxy1)) << at << " pair " << i;
    }
    ASSERT_EQ(a.dispatcher.getNumManifolds(), b.dispatcher.getNumManifolds()) << at;
    // Manifolds are matched by index too: the solver works through contacts one after another, so
    // another order can give another result.
    for (int m = 0; m < a.dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& ma = *a.dispatcher.getManifoldByIndexInternal(m);
        const btPersistentManifold& mb = *b.dispatcher.getManifoldByIndexInternal(m);
        ASSERT_EQ(ma.getBody0()->getUserIndex(), mb.getBody0()->getUserIndex()) << at;
        ASSERT_EQ(ma.getBody1()->getUserIndex(), mb.getBody1()->getUserIndex()) << at;
        ASSERT_EQ(ma.getNumContacts(), mb.getNumContacts()) << at;
        for (int c = 0; c < ma.getNumContacts(); ++c) {
            const btManifoldPoint& ca = ma.getContactPoint(c);
            const btManifoldPoint& cb = mb.getContactPoint(c);
            ASSERT_TRUE(SameBits(ca.m_positionWorldOnB, cb.m_positionWorldOnB)) << at;
            ASSERT_TRUE(SameBits(ca.m_localPointA, cb.m_localPointA)) << at;
            // The solver can start the next step from this impulse, so a difference here would
            // spread to later velocities.
            ASSERT_TRUE(SameBits(ca.m_appliedImpulse, cb.m_appliedImpulse)) << at;
            // The indices and part ids tell which piece of each shape the point came from, so
            // equal positions on different pieces still fail.
            ASSERT_EQ(ca.m_index0, cb.m_index0) << at;
            ASSERT_EQ(ca.m_index1, cb.m_index1) << at;
            ASSERT_EQ(ca.m_partId0, cb.m_partId0) << at;
            ASSERT_EQ(ca.m_partId1, cb.m_partId1) << at;
        }
    }
}

}  // namespace engine
