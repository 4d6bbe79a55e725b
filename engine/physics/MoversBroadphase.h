#pragma once

// Internal to the physics module (Bullet's headers).

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

// Bullet's tree broadphase, with its search for the pairs of an object whose box moved done by
// a walk made for its one question: which leaves of a tree meet this one leaf. Bullet asks it
// of its general tree-against-tree walk, which carries pairs of nodes; this walk carries single
// nodes and takes them in the same order (a node's second child before its first), so the
// pairs come to the pair cache as they come from Bullet, one by one in the same order, and the
// count of new pairs that paces Bullet's clean-up is the same.
class MoversBroadphase : public btDbvtBroadphase {
  public:
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

  private:
    // Offers the pair cache every leaf of the tree under `root` whose volume meets `leaf`'s.
    void PairsOf(const btDbvtNode* root, const btDbvtNode* leaf);

    std::vector<const btDbvtNode*> stack_;
};

}  // namespace engine
