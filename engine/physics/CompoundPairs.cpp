/*
 * Collides a compound shape with another shape child by child, in place of Bullet's own algorithm
 * for such pairs. processCollision first refreshes the contact points already held, then runs the
 * children that may touch through a ChildPass, and last frees the algorithms of children that have
 * parted. The pass keeps the first few child boxes, so the last step need not work them out again.
 * UseCompoundPairAlgorithm puts the algorithm into a dispatcher's table.
 */
#include "engine/physics/CompoundPairs.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine {
namespace {

// Children whose tested box is kept for the last pass; later ones are worked out again there.
constexpr int kKeptBoxes = 8;

// Adds no member: Bullet's pool hands out room for its largest algorithm, the compound against
// compound one.
static_assert(sizeof(CompoundPairAlgorithm) <= sizeof(btCompoundCompoundCollisionAlgorithm));

// One pass of the algorithm over a pair, with Bullet's own steps for each child.
class ChildPass {
  public:
    // The other object's world box is taken once, as it is the same for each child. The pointers
    // are borrowed and `algorithms` needs a slot per child, so a pass must not outlive the
    // processCollision call that made it.
    ChildPass(const btCollisionObjectWrapper* compoundWrap,
              const btCollisionObjectWrapper* otherWrap, btDispatcher* dispatcher,
              const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut,
              btCollisionAlgorithm** algorithms, btPersistentManifold* sharedManifold)
        : compoundWrap_(compoundWrap),
          otherWrap_(otherWrap),
          compound_(static_cast<const btCompoundShape*>(compoundWrap->getCollisionShape())),
          dispatcher_(dispatcher),
          dispatchInfo_(dispatchInfo),
          resultOut_(resultOut),
          algorithms_(algorithms),
          sharedManifold_(sharedManifold) {
        otherWrap->getCollisionShape()->getAabb(otherWrap->getWorldTransform(), otherMin_,
                                                otherMax_);
    }

    // The children whose node in the compound's tree meets `bounds`, in the order Bullet's
    // stack walk takes them (a node's second child before its first).
    void Walk(const btDbvtNode* node, const btDbvtVolume& bounds) {
        if (!Intersect(node->volume, bounds)) return;
        // A leaf carries the child's index in the compound. The visiting order is also the order
        // in which new algorithms are made and contacts added.
        if (node->isinternal()) {
            Walk(node->childs[1], bounds);
            Walk(node->childs[0], bounds);
        } else {
            Child(node->dataAsInt);
        }
    }

    // Tests one child and, if its box meets the other's, runs the algorithm for that pair. The
    // cheap tests come first, so a child that is far away creates nothing.
    void Child(int index) {
        const btCollisionShape* childShape = compound_->getChildShape(index);
        if (gCompoundChildShapePairCallback &&
            !gCompoundChildShapePairCallback(otherWrap_->getCollisionShape(), childShape))
            return;
        const btTransform& childTrans = compound_->getChildTransform(index);
        const btTransform newChildWorldTrans = compoundWrap_->getWorldTransform() * childTrans;
        btVector3 aabbMin0, aabbMax0;
        childShape->getAabb(newChildWorldTrans, aabbMin0, aabbMax0);
        // The box is kept before it is widened and before the overlap test, because the last step
        // compares plain boxes and is after the very children that fail.
        if (index < kKeptBoxes) {
            keptMin_[index] = aabbMin0;
            keptMax_[index] = aabbMax0;
            kept_ |= 1u << index;
        }
        // Above zero, contacts are wanted for shapes that are still apart, so the box grows by
        // that distance on each side.
        const btScalar threshold = resultOut_->m_closestPointDistanceThreshold;
        const btVector3 extendAabb(threshold, threshold, threshold);
        aabbMin0 -= extendAabb;
        aabbMax0 += extendAabb;
        if (!TestAabbAgainstAabb2(aabbMin0, aabbMax0, otherMin_, otherMax_)) return;

        btTransform preTransform = childTrans;
        if (compoundWrap_->m_preTransform)
            preTransform = preTransform * *compoundWrap_->m_preTransform;
        btCollisionObjectWrapper childWrap(compoundWrap_, childShape,
                                           compoundWrap_->getCollisionObject(), newChildWorldTrans,
                                           preTransform, -1, index);
        btCollisionAlgorithm* algo = nullptr;
        // A query with a distance gets an algorithm for this call alone. An ordinary contact test
        // keeps its algorithm in the child's slot, so that its contact points carry over to the
        // next step.
        const bool allocated = threshold > 0;
        if (allocated) {
            algo = dispatcher_->findAlgorithm(&childWrap, otherWrap_, nullptr,
                                              BT_CLOSEST_POINT_ALGORITHMS);
        } else {
            if (!algorithms_[index])
                algorithms_[index] = dispatcher_->findAlgorithm(
                    &childWrap, otherWrap_, sharedManifold_, BT_CONTACT_POINT_ALGORITHMS);
            algo = algorithms_[index];
        }
        // The compound can be either body of the result. Its wrapper is replaced by the child's,
        // so that contacts are recorded against the child and its index.
        const bool first = resultOut_->getBody0Internal() == compoundWrap_->getCollisionObject();
        const btCollisionObjectWrapper* saved;
        if (first) {
            saved = resultOut_->getBody0Wrap();
            resultOut_->setBody0Wrap(&childWrap);
            resultOut_->setShapeIdentifiersA(-1, index);
        } else {
            saved = resultOut_->getBody1Wrap();
            resultOut_->setBody1Wrap(&childWrap);
            resultOut_->setShapeIdentifiersB(-1, index);
        }
        algo->processCollision(&childWrap, otherWrap_, dispatchInfo_, resultOut_);
        // childWrap ends with this call, so the result must get its former wrapper back.
        if (first) {
            resultOut_->setBody0Wrap(saved);
        } else {
            resultOut_->setBody1Wrap(saved);
        }
        if (allocated) {
            // The memory belongs to the dispatcher, so the destructor is called by hand and the
            // room is handed back.
            algo->~btCollisionAlgorithm();
            dispatcher_->freeCollisionAlgorithm(algo);
        }
    }

    // Whether child `index`'s box still meets the other object's.
    bool StillOverlaps(int index) const {
        btVector3 aabbMin0, aabbMax0;
        // A child that the tree walk skipped has no kept box, so its bit has to be checked as well
        // as its index.
        if (index < kKeptBoxes && (kept_ >> index & 1u)) {
            aabbMin0 = keptMin_[index];
            aabbMax0 = keptMax_[index];
        } else {
            const btTransform newChildWorldTrans =
                compoundWrap_->getWorldTransform() * compound_->getChildTransform(index);
            compound_->getChildShape(index)->getAabb(newChildWorldTrans, aabbMin0, aabbMax0);
        }
        return TestAabbAgainstAabb2(aabbMin0, aabbMax0, otherMin_, otherMax_);
    }

  private:
    const btCollisionObjectWrapper* compoundWrap_;
    const btCollisionObjectWrapper* otherWrap_;
    const btCompoundShape* compound_;
    btDispatcher* dispatcher_;
    const btDispatcherInfo& dispatchInfo_;
    btManifoldResult* resultOut_;
    btCollisionAlgorithm** algorithms_;
    btPersistentManifold* sharedManifold_;
    btVector3 otherMin_, otherMax_;
    btVector3 keptMin_[kKeptBoxes], keptMax_[kKeptBoxes];
    // Bit i is set once keptMin_[i] and keptMax_[i] hold child i's box; before that they hold
    // nothing meaningful.
    unsigned kept_ = 0;
};

}  // namespace

void CompoundPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                             const btCollisionObjectWrapper* body1Wrap,
                                             const btDispatcherInfo& dispatchInfo,
                                             btManifoldResult* resultOut) {
    // When swapped, the compound is the second body. From here on the code speaks of compound and
    // other, whichever came first.
    const btCollisionObjectWrapper* colObjWrap = m_isSwapped ? body1Wrap : body0Wrap;
    const btCollisionObjectWrapper* otherObjWrap = m_isSwapped ? body0Wrap : body1Wrap;
    const auto* compound = static_cast<const btCompoundShape*>(colObjWrap->getCollisionShape());
    // Algorithms are stored by child index. Once the compound's children have changed, an old slot
    // could belong to a different child, so the list is made anew.
    if (compound->getUpdateRevision() != m_compoundShapeRevision) {
        removeChildAlgorithms();
        preallocateChildAlgorithms(body0Wrap, body1Wrap);
        m_compoundShapeRevision = compound->getUpdateRevision();
    }
    const int children = m_childCollisionAlgorithms.size();
    // This also guards the address of element 0 taken below.
    if (children == 0) return;

    // The points already held move with the objects first.
    btPersistentManifold* buffer[4];
    btManifoldArray manifolds;
    // The first four manifolds fit in the stack buffer, so the usual case allocates nothing; the
    // array moves to the heap if there are more.
    manifolds.initializeFromBuffer(buffer, 0, 4);
    for (int i = 0; i < children; ++i) {
        if (!m_childCollisionAlgorithms[i]) continue;
        manifolds.resize(0);
        m_childCollisionAlgorithms[i]->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
            if (!manifolds[m]->getNumContacts()) continue;
            resultOut->setPersistentManifold(manifolds[m]);
            resultOut->refreshContactPoints();
            // Cleared so that the result does not stay tied to one child's manifold when the
            // children run.
            resultOut->setPersistentManifold(nullptr);
        }
    }

    ChildPass pass(colObjWrap, otherObjWrap, m_dispatcher, dispatchInfo, resultOut,
                   &m_childCollisionAlgorithms[0], m_sharedManifold);
    if (const btDbvt* tree = compound->getDynamicAabbTree()) {
        // The compound's tree is in its own space, so the other object is brought there. With no
        // turning, a compound at x = 10 and an object at x = 12 give x = 2.
        const btTransform otherInCompoundSpace =
            colObjWrap->getWorldTransform().inverse() * otherObjWrap->getWorldTransform();
        btVector3 localAabbMin, localAabbMax;
        otherObjWrap->getCollisionShape()->getAabb(otherInCompoundSpace, localAabbMin,
                                                   localAabbMax);
        const btScalar threshold = resultOut->m_closestPointDistanceThreshold;
        const btVector3 extraExtends(threshold, threshold, threshold);
        // The same widening as in Child; without it the walk would skip children that lie within
        // the threshold.
        localAabbMin -= extraExtends;
        localAabbMax += extraExtends;
        const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds =
            btDbvtVolume::FromMM(localAabbMin, localAabbMax);
        if (tree->m_root) pass.Walk(tree->m_root, bounds);
    } else {
        // Without a tree each child is tried, and Child's own box test does the sorting out.
        for (int i = 0; i < children; ++i)
            pass.Child(i);
    }

    // Children that no longer overlap let their algorithm go.
    for (int i = 0; i < children; ++i) {
        btCollisionAlgorithm*& algo = m_childCollisionAlgorithms[i];
        // Empty slots are passed over first, so a box is worked out only for a child that has an
        // algorithm.
        if (!algo || pass.StillOverlaps(i)) continue;
        algo->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(algo);
        // algo refers to the slot itself, so this empties it, and Child makes a new algorithm when
        // the two meet again.
        algo = nullptr;
    }
}

// The dispatcher keeps the addresses of the creators, so `creators` must live as long as the
// dispatcher uses them.
void UseCompoundPairAlgorithm(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                              CompoundPairCreators& creators) {
    // A box serves as the sample partner. Wherever the configuration gives the same creator as for
    // compound and box, the pair is taken over; pairs with a different creator, such as compound
    // against compound in Bullet's default configuration, stay as they are.
    btCollisionAlgorithmCreateFunc* first =
        config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    btCollisionAlgorithmCreateFunc* second =
        config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
    for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i) {
        for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j) {
            btCollisionAlgorithmCreateFunc* now = config.getCollisionAlgorithmCreateFunc(i, j);
            if (now == first) dispatcher.registerCollisionCreateFunc(i, j, &creators.compoundFirst);
            if (now == second)
                dispatcher.registerCollisionCreateFunc(i, j, &creators.compoundSecond);
        }
    }
}

}  // namespace engine
