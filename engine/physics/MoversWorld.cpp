#include "engine/physics/MoversWorld.h"

#include <algorithm>

namespace engine {
namespace {

bool Resting(const btCollisionObject& o) {
    return o.isStaticObject() && !o.isKinematicObject() &&
           o.getActivationState() == ISLAND_SLEEPING;
}

}  // namespace

void MoversWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    sorted_ = false;
    if (!Resting(*object)) movers_.push_back(object);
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

void MoversWorld::Forget(btCollisionObject* object) {
    sorted_ = false;
    std::erase(movers_, object);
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
            body->saveKinematicState(timeStep);
    }
}

}  // namespace engine
