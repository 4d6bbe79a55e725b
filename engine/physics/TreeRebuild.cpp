#include "engine/physics/TreeRebuild.h"

#include <array>
#include <memory>
#include <new>

namespace engine {
namespace {

using Node = btDbvtNode;

// Bullet's cost of a box that holds both: its volume plus its edges. Picks the sides as
// Bullet's merge does (the second one's on a tie), without storing the box.
inline btScalar JoinedSize(const btDbvtVolume& a, const btDbvtVolume& b) {
    auto edge = [&](int k) {
        const btScalar low = a.Mins()[k] < b.Mins()[k] ? a.Mins()[k] : b.Mins()[k];
        const btScalar high = a.Maxs()[k] > b.Maxs()[k] ? a.Maxs()[k] : b.Maxs()[k];
        return high - low;
    };
    const btScalar x = edge(0), y = edge(1), z = edge(2);
    return x * y * z + x + y + z;
}

// The tree keeps one spare node, as Bullet's own removals and insertions do.
void Release(btDbvt& tree, Node* node) {
    btAlignedFree(tree.m_free);
    tree.m_free = node;
}

Node* NewNode(btDbvt& tree) {
    Node* node = tree.m_free;
    if (node)
        tree.m_free = nullptr;
    else
        node = new (btAlignedAlloc(sizeof(Node), 16)) Node();
    node->parent = nullptr;
    node->data = nullptr;
    node->childs[1] = nullptr;
    return node;
}

Node* Join(btDbvt& tree, Node* a, Node* b) {
    Node* node = NewNode(tree);
    Merge(a->volume, b->volume, node->volume);
    node->childs[0] = a;
    node->childs[1] = b;
    a->parent = node;
    b->parent = node;
    return node;
}

void TakeLeaves(btDbvt& tree, Node* node, btAlignedObjectArray<Node*>& leaves) {
    if (node->isinternal()) {
        TakeLeaves(tree, node->childs[0], leaves);
        TakeLeaves(tree, node->childs[1], leaves);
        Release(tree, node);
    } else {
        leaves.push_back(node);
    }
}

// Joins leaves[0..count) into one subtree at leaves[0]. Bullet joins the pair whose box is
// smallest, the first such pair (i < j, by i, then j) on a tie; the joined node takes the
// first one's place and the last leaf the second one's.
void JoinBottomUp(btDbvt& tree, Node** leaves, int count) {
    struct Partner {
        btScalar size;
        int index;
    };
    // On the stack where it fits: the heap sees the same requests in the same order as in
    // Bullet's rebuild, so the new nodes land where Bullet's would, and Bullet's later tree
    // updates, which order nodes by their addresses, do the same.
    constexpr int kOnStack = 1024;
    std::array<Partner, kOnStack> near;
    std::unique_ptr<Partner[]> far;
    if (count > kOnStack) far = std::make_unique<Partner[]>(static_cast<size_t>(count));
    Partner* best = far ? far.get() : near.data();
    auto scan = [&](int i) {
        Partner p{SIMD_INFINITY, -1};
        for (int j = i + 1; j < count; ++j) {
            const btScalar s = JoinedSize(leaves[i]->volume, leaves[j]->volume);
            if (s < p.size) p = {s, j};
        }
        best[i] = p;
    };
    auto offer = [&](int i, int j) {
        const btScalar s = JoinedSize(leaves[i]->volume, leaves[j]->volume);
        Partner& p = best[i];
        if (s < p.size || (s == p.size && j < p.index)) p = {s, j};
    };
    for (int i = 0; i < count; ++i)
        scan(i);
    while (count > 1) {
        int a = -1;
        btScalar smallest = SIMD_INFINITY;
        for (int i = 0; i + 1 < count; ++i)
            if (best[i].size < smallest) {
                smallest = best[i].size;
                a = i;
            }
        if (a < 0) {  // no finite box: Bullet has no answer either
            a = 0;
            best[0].index = 1;
        }
        const int b = best[a].index;
        const int last = count - 1;
        leaves[a] = Join(tree, leaves[a], leaves[b]);
        leaves[b] = leaves[last];
        --count;
        for (int i = 0; i < count; ++i) {
            if (i == a || i == b) continue;
            const int j = best[i].index;
            if (j == a || j == b || j == last) {
                scan(i);
                continue;
            }
            // Its partner stays, and only the leaf moved into b's place may tie with it from
            // an earlier place. The joined node at a cannot win: its box holds the old leaf
            // at a, which already lost to the partner.
            if (b > i && b < count) offer(i, b);
        }
        scan(a);
        if (b < count) scan(b);
    }
}

bool LeftOfAxis(const Node* node, const btVector3& origin, const btVector3& axis) {
    return btDot(axis, node->volume.Center() - origin) <= 0;
}

// Puts the leaves left of the plane first; returns how many.
int Split(Node** leaves, int count, const btVector3& origin, const btVector3& axis) {
    int begin = 0;
    int end = count;
    for (;;) {
        while (begin != end && LeftOfAxis(leaves[begin], origin, axis))
            ++begin;
        if (begin == end) break;
        while (begin != end && !LeftOfAxis(leaves[end - 1], origin, axis))
            --end;
        if (begin == end) break;
        --end;
        std::swap(leaves[begin], leaves[end]);
        ++begin;
    }
    return begin;
}

btDbvtVolume Bounds(Node* const* leaves, int count) {
    btDbvtVolume volume = leaves[0]->volume;
    for (int i = 1; i < count; ++i)
        Merge(volume, leaves[i]->volume, volume);
    return volume;
}

// Halves the leaves at the centre of their box, across the axis that splits them most evenly,
// until few enough are left to join bottom-up.
Node* TopDown(btDbvt& tree, Node** leaves, int count, int threshold) {
    static const btVector3 axes[] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
    if (count <= 1) return leaves[0];
    if (count <= threshold) {
        JoinBottomUp(tree, leaves, count);
        return leaves[0];
    }
    const btDbvtVolume volume = Bounds(leaves, count);
    const btVector3 origin = volume.Center();
    int sides[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    for (int i = 0; i < count; ++i) {
        const btVector3 x = leaves[i]->volume.Center() - origin;
        for (int k = 0; k < 3; ++k)
            ++sides[k][btDot(x, axes[k]) > 0 ? 1 : 0];
    }
    int bestAxis = -1;
    int bestImbalance = count;
    for (int k = 0; k < 3; ++k) {
        if (sides[k][0] > 0 && sides[k][1] > 0) {
            const int imbalance = static_cast<int>(btFabs(btScalar(sides[k][0] - sides[k][1])));
            if (imbalance < bestImbalance) {
                bestAxis = k;
                bestImbalance = imbalance;
            }
        }
    }
    const int partition =
        bestAxis >= 0 ? Split(leaves, count, origin, axes[bestAxis]) : count / 2 + 1;
    Node* node = NewNode(tree);
    node->volume = volume;
    node->childs[0] = TopDown(tree, leaves, partition, threshold);
    node->childs[1] = TopDown(tree, leaves + partition, count - partition, threshold);
    node->childs[0]->parent = node;
    node->childs[1]->parent = node;
    return node;
}

}  // namespace

void RebuildTopDown(btDbvt& tree, int bottomUpThreshold) {
    if (!tree.m_root) return;
    btAlignedObjectArray<Node*> leaves;
    leaves.reserve(tree.m_leaves);
    TakeLeaves(tree, tree.m_root, leaves);
    tree.m_root = TopDown(tree, &leaves[0], leaves.size(), bottomUpThreshold);
}

}  // namespace engine
