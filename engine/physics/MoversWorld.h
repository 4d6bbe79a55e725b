#pragma once

// Internal to the physics module (Bullet's headers).

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/physics/RayIndex.h"

namespace engine {

// A Bullet world whose walks over every object at every step visit only the objects that can
// move. A road is thousands of static colliders added asleep, which Bullet never wakes (only
// a forced activation does); PhysicsWorld moves them itself and updates their boxes when it
// does. The walks keep Bullet's order (the world's object array) and write on every object
// what Bullet's would (a resting one's island fields once, when it comes to rest), so a step
// comes out as the plain world's would. It also keeps every object it holds in the index that
// ray queries walk, from when the object is added until it is removed.
class MoversWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^
                                       btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;

    // To be called after changing the activation state or the flags of an object in the
    // world: a resting object that was woken is walked again, one that came to rest no more.
    void Reconsider(btCollisionObject* object);

    void updateAabbs() override;
    // A kinematic body's velocities come from where it was and where it is now; one left in
    // place gives Bullet the same two poses at every step, and takes the answer it gave last.
    void saveKinematicState(btScalar timeStep) override;

    // Objects the walks visit (not resting static ones).
    size_t moverCount() const { return movers_.size(); }
    // The world's objects for ray queries; a resting static box's move is reported to it.
    RayIndex& rays() { return rays_; }

  protected:
    void calculateSimulationIslands() override;
    // Bullet predicts every body's next pose here but uses the prediction only to sweep a body
    // that has a motion threshold for continuous collision; without one, all it leaves is each
    // body's hit fraction at 1.
    void createPredictiveContacts(btScalar timeStep) override;

  private:
    // What saveKinematicState worked out for a body resting at `at`.
    struct KinematicRest {
        const btRigidBody* body;
        btTransform at;
        btScalar timeStep;
        btVector3 linear, angular;
    };

    void Forget(btCollisionObject* object);
    void SaveKinematicState(btRigidBody& body, btScalar timeStep);
    void Join(btCollisionObject* object);
    // In the world's array order, sorted again after objects came or went (Bullet fills a
    // removed object's place with its last one).
    const std::vector<btCollisionObject*>& Movers();
    // Joins the islands of bodies tied by a constraint or a predictive contact.
    void UniteTied();

    std::vector<btCollisionObject*> movers_;
    // Resting objects whose island fields still hold what they held before they came to rest.
    std::vector<btCollisionObject*> settling_;
    std::vector<KinematicRest> kinematicRests_;
    bool sorted_ = true;
    RayIndex rays_;
};

}  // namespace engine
