#include "engine/physics/MoversWorld.h"

#include <algorithm>
#include <cstring>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {
namespace {

bool Resting(const btCollisionObject& o) {
    return o.isStaticObject() && !o.isKinematicObject() &&
           o.getActivationState() == ISLAND_SLEEPING;
}

bool SameBits(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

// Bullet's island fields of an object that takes part in no island.
void LeaveOutOfIslands(btCollisionObject& o) {
    o.setIslandTag(-1);
    o.setCompanionId(-2);
}

}  // namespace

void MoversWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    Join(object);
}

void MoversWorld::removeCollisionObject(btCollisionObject* object) {
    // A rigid body goes through removeRigidBody, which forgets it.
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    Forget(object);
}

void MoversWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    Forget(body);
}

void MoversWorld::Reconsider(btCollisionObject* object) {
    const int at = object->getWorldArrayIndex();
    if (at < 0 || at >= m_collisionObjects.size() || m_collisionObjects[at] != object) return;
    Forget(object);
    Join(object);
}

void MoversWorld::Join(btCollisionObject* object) {
    sorted_ = false;
    rays_.Track(object);
    if (Resting(*object))
        settling_.push_back(object);
    else
        movers_.push_back(object);
}

void MoversWorld::Forget(btCollisionObject* object) {
    sorted_ = false;
    rays_.Untrack(object);
    std::erase(movers_, object);
    std::erase(settling_, object);
    std::erase_if(kinematicRests_, [&](const KinematicRest& r) { return r.body == object; });
}

const std::vector<btCollisionObject*>& MoversWorld::Movers() {
    if (!sorted_) {
        std::sort(movers_.begin(), movers_.end(),
                  [](const btCollisionObject* a, const btCollisionObject* b) {
                      return a->getWorldArrayIndex() < b->getWorldArrayIndex();
                  });
        sorted_ = true;
    }
    return movers_;
}

void MoversWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* o : Movers())
        if (o->isActive()) updateSingleAabb(o);
}

void MoversWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : Movers()) {
        btRigidBody* body = btRigidBody::upcast(o);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            SaveKinematicState(*body, timeStep);
    }
}

void MoversWorld::SaveKinematicState(btRigidBody& body, btScalar timeStep) {
    // Bullet's answer depends only on the pose the body was at (its interpolation pose), the
    // pose it is at and the step; at rest the two poses are one, and it then leaves them so.
    const btTransform& at = body.getWorldTransform();
    const bool resting = timeStep != 0 && !body.getMotionState() &&
                         SameBits(body.getInterpolationWorldTransform(), at);
    auto rest = std::find_if(kinematicRests_.begin(), kinematicRests_.end(),
                             [&](const KinematicRest& r) { return r.body == &body; });
    if (resting && rest != kinematicRests_.end() && rest->timeStep == timeStep &&
        SameBits(rest->at, at)) {
        body.setLinearVelocity(rest->linear);
        body.setAngularVelocity(rest->angular);
        body.setInterpolationLinearVelocity(rest->linear);
        body.setInterpolationAngularVelocity(rest->angular);
        return;
    }
    body.saveKinematicState(timeStep);
    if (!resting) return;
    const KinematicRest now{&body, at, timeStep, body.getLinearVelocity(),
                            body.getAngularVelocity()};
    if (rest != kinematicRests_.end()) {
        *rest = now;
    } else {
        kinematicRests_.push_back(now);
    }
}

void MoversWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        m_nonStaticRigidBodies[i]->setHitFraction(1);
}

void MoversWorld::calculateSimulationIslands() {
    // Bullet's island manager numbers the objects that can share an island in the world's
    // order, unites those that touch or are tied, and stores each one's island, with the
    // object's place in the world beside its union-find element. A resting object's fields
    // come out the same at every step; they are written at the first step it rests.
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    btUnionFind& sets = islands.getUnionFind();
    const std::vector<btCollisionObject*>& movers = Movers();
    int index = 0;
    for (btCollisionObject* o : movers) {
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(1);
    }
    islands.initUnionFind(index);
    islands.findUnions(getDispatcher(), this);
    UniteTied();
    index = 0;
    for (btCollisionObject* o : movers) {
        if (o->isStaticOrKinematicObject()) {
            LeaveOutOfIslands(*o);
            continue;
        }
        o->setIslandTag(sets.find(index));
        sets.getElement(index).m_sz = o->getWorldArrayIndex();
        o->setCompanionId(-1);
        ++index;
    }
    for (btCollisionObject* o : settling_) {
        LeaveOutOfIslands(*o);
        o->setHitFraction(1);
    }
    settling_.clear();
}

void MoversWorld::UniteTied() {
    btUnionFind& sets = getSimulationIslandManager()->getUnionFind();
    auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
        if (a && !a->isStaticOrKinematicObject() && b && !b->isStaticOrKinematicObject())
            sets.unite(a->getIslandTag(), b->getIslandTag());
    };
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        unite(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
    for (int i = 0; i < m_constraints.size(); ++i) {
        btTypedConstraint* c = m_constraints[i];
        if (c->isEnabled()) unite(&c->getRigidBodyA(), &c->getRigidBodyB());
    }
}

}  // namespace engine
