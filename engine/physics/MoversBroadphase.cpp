/*
 * Moves an object's box in Bullet's two trees, resting proxies in `m_sets[1]` and moving ones in
 * `m_sets[0]`, and looks for new pairs when its leaf changed. `setAabb` updates the leaf first,
 * then the stage lists, and only then lets `PairsOf` walk both trees with the leaf's new volume.
 * Pairs are only added here; those that ended are left to Bullet's clean-up, which `m_needcleanup`
 * asks for.
 */
#include "engine/physics/MoversBroadphase.h"

namespace engine {
namespace {

// Bullet's lists of proxies by the stage of their last move.
void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    // `links[0]` is the previous proxy and `links[1]` the next; one without a previous is the
    // head, so the list itself must move on.
    if (item->links[0]) {
        item->links[0]->links[1] = item->links[1];
    } else {
        list = item->links[1];
    }
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Puts the item at the head and overwrites both its links, so it must be out of its old list by
// now.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

}  // namespace

void MoversBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin,
                               const btVector3& aabbMax, btDispatcher*) {
    // Bullet's own steps, in its order, but for the pair search.
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool docollide = false;
    if (proxy->stage == STAGECOUNT) {
        // Out of the set of resting proxies into the moving ones.
        m_sets[1].remove(proxy->leaf);
        proxy->leaf = m_sets[0].insert(aabb, proxy);
        docollide = true;
    } else {
        ++m_updates_call;
        // A leaf that still meets the new box is widened by a margin and towards its motion; one
        // that jumped clear takes the exact box.
        if (Intersect(proxy->leaf->volume, aabb)) {
            const btVector3 delta = aabbMin - proxy->m_aabbMin;
            // Half the box's size times `m_prediction`, signed by the way the minimum corner went:
            // a box 2 wide moving towards -x gets -1 * `m_prediction` in x. It needs the old
            // corners, which are overwritten further down.
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            if (delta[0] < 0) velocity[0] = -velocity[0];
            if (delta[1] < 0) velocity[1] = -velocity[1];
            if (delta[2] < 0) velocity[2] = -velocity[2];
            // False when the leaf's volume still contains the new box: the tree is unchanged, so
            // no search is needed.
            if (m_sets[0].update(proxy->leaf, aabb, velocity, gDbvtMargin)) {
                ++m_updates_done;
                docollide = true;
            }
        } else {
            m_sets[0].update(proxy->leaf, aabb);
            ++m_updates_done;
            docollide = true;
        }
    }
    // Must come before `stage` is overwritten, since the old stage tells which list holds the
    // proxy.
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    if (docollide) {
        m_needcleanup = true;
        // With deferred collision, Bullet finds the pairs in its own later pass.
        if (!m_deferedcollide) {
            PairsOf(m_sets[1].m_root, proxy->leaf);
            PairsOf(m_sets[0].m_root, proxy->leaf);
        }
    }
}

void MoversBroadphase::PairsOf(const btDbvtNode* root, const btDbvtNode* leaf) {
    if (!root) return;
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) volume = leaf->volume;
    auto* own = static_cast<btBroadphaseProxy*>(leaf->data);
    // The stack is a member and never shrinks, so later walks reuse its memory.
    if (stack_.size() < 64) stack_.resize(64);
    size_t depth = 0;
    stack_[depth++] = root;
    while (depth > 0) {
        const btDbvtNode* n = stack_[--depth];
        // The leaf itself, met in its own tree, pairs with nothing.
        if (n == leaf || !Intersect(n->volume, volume)) continue;
        if (n->isinternal()) {
            // Room for two children: with 64 slots full, the pop leaves 63, 65 are needed, and the
            // stack grows to 128.
            if (depth + 2 > stack_.size()) stack_.resize(2 * stack_.size());
            stack_[depth++] = n->childs[0];
            // Pushed last, so taken first; swapping these two lines would change the order of the
            // pairs.
            stack_[depth++] = n->childs[1];
        } else {
            m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(n->data), own);
            ++m_newpairs;
        }
    }
}

}  // namespace engine
