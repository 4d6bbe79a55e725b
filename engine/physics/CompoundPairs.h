#pragma once

// Internal to the physics module (Bullet's headers).

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

namespace engine {

// Bullet's test of a compound shape (a body's colliders) against another object, step for step
// as Bullet's own does it, with what it works out twice per child worked out once: the other
// object's box in the world, and a tested child's pose and box, which its last pass (dropping
// the children that no longer overlap) asks for again. Contacts, manifolds and the order they
// are made in come out as Bullet's.
class CompoundPairAlgorithm : public btCompoundCollisionAlgorithm {
  public:
    using btCompoundCollisionAlgorithm::btCompoundCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo,
                          btManifoldResult* resultOut) override;

    template <bool Swapped>
    struct Create : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
            const btCollisionObjectWrapper* body1Wrap) override {
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CompoundPairAlgorithm));
            return new (mem) CompoundPairAlgorithm(ci, body0Wrap, body1Wrap, Swapped);
        }
    };
};

// The create functions of CompoundPairAlgorithm, for a compound as either object of a pair.
struct CompoundPairCreators {
    CompoundPairAlgorithm::Create<false> compoundFirst;
    CompoundPairAlgorithm::Create<true> compoundSecond;
};

// Makes `dispatcher` test compound shapes against other shapes with CompoundPairAlgorithm
// wherever `config` gave it Bullet's compound algorithm (compound against compound keeps
// Bullet's own). `creators` must outlive the dispatcher's use.
void UseCompoundPairAlgorithm(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                              CompoundPairCreators& creators);

}  // namespace engine
