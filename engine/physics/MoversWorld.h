#pragma once

// Internal to the physics module (Bullet's headers).

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

// A Bullet world whose walks over every object at every step visit only the objects that can
// move. A road is thousands of static colliders added asleep, which Bullet never wakes (only
// a forced activation does, and nothing here forces one); PhysicsWorld moves them itself and
// updates their boxes when it does. The walks keep Bullet's order (the world's object array),
// so a step comes out as the plain world's would.
class MoversWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^
                                       btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;

    void updateAabbs() override;
    void saveKinematicState(btScalar timeStep) override;

    // Objects the walks visit (not resting static ones).
    size_t moverCount() const { return movers_.size(); }

  private:
    void Forget(btCollisionObject* object);
    // In the world's array order, sorted again after objects came or went (Bullet fills a
    // removed object's place with its last one).
    const std::vector<btCollisionObject*>& Movers();

    std::vector<btCollisionObject*> movers_;
    bool sorted_ = true;
};

}  // namespace engine
