/*
 * Builds and refits a four-way box tree that segment queries walk. Build fills three tables
 * together: the nodes, the parent slot of each node, and the slot of each item. A slot is a node
 * and a lane in it, so Refit finds an item's box without a search and climbs from there to the
 * root. Build has to run before Refit, and again when the list of boxes changes.
 */
#include "engine/physics/BoxTree.h"

#include <algorithm>

namespace engine {
namespace {

// Splits order[lo, hi) at its middle, the lower half holding the lower centres along their
// widest spread: halves that are balanced, whose depth the queries' fixed stack relies on.
int32_t SplitHalves(std::vector<int32_t>& order, const std::vector<btVector3>& centres, int32_t lo,
                    int32_t hi) {
    // The first centre seeds the spread, so the range must not be empty.
    btVector3 lowest = centres[order[lo]], highest = lowest;
    for (int32_t i = lo + 1; i < hi; ++i) {
        lowest.setMin(centres[order[i]]);
        highest.setMax(centres[order[i]]);
    }
    const int axis = (highest - lowest).maxAxis();
    const int32_t mid = lo + (hi - lo) / 2;
    // Equal centres are ordered by item number, so which items fall in each half does not depend
    // on the library's partitioning.
    std::nth_element(order.begin() + lo, order.begin() + mid, order.begin() + hi,
                     [&](int32_t a, int32_t b) {
                         const btScalar ca = centres[a][axis], cb = centres[b][axis];
                         return ca != cb ? ca < cb : a < b;
                     });
    return mid;
}

}  // namespace

// The direction keeps its length, so slab distances come out as shares of the segment. From x = 2
// to x = 6 the inverse is 0.25, and a plane at x = 4 lies at (4 - 2) * 0.25 = 0.5.
BoxTree::Ray BoxTree::MakeRay(const btVector3& from, const btVector3& to) {
    Ray r;
    const btVector3 d = to - from;
    for (int i = 0; i < 3; ++i) {
        const float inverse = d[i] == 0 ? 1e30f : 1 / d[i];
        r.origin[i] = _mm_set1_ps(from[i]);
        r.inverse[i] = _mm_set1_ps(inverse);
        r.negative[i] = inverse < 0;
    }
    return r;
}

void BoxTree::Build(const std::vector<Aabb>& boxes) {
    nodes_.clear();
    parent_.clear();
    const auto n = static_cast<int32_t>(boxes.size());
    placeOf_.assign(n, {-1, -1});
    if (n == 0) return;
    std::vector<btVector3> centres(n);
    std::vector<int32_t> order(n);
    for (int32_t i = 0; i < n; ++i) {
        order[i] = i;
        centres[i] = (boxes[i].min + boxes[i].max) * 0.5f;
    }
    nodes_.reserve(n / 2 + 1);
    BuildNode(boxes, order, centres, 0, n, {-1, -1});
}

int32_t BoxTree::BuildNode(const std::vector<Aabb>& boxes, std::vector<int32_t>& order,
                           const std::vector<btVector3>& centres, int32_t lo, int32_t hi,
                           Place parent) {
    // Nodes are reached by index, since the recursion below can grow nodes_ and move its contents.
    const auto index = static_cast<int32_t>(nodes_.size());
    nodes_.push_back({});
    parent_.push_back(parent);
    // Up to four items become children of their own; more are split in quarters.
    int32_t bounds[5];
    // bounds holds the edges of the children's ranges, one more than there are children. Ten items
    // give 0, 2, 5, 7, 10: four children of 2, 3, 2 and 3 items.
    int count = 0;
    if (hi - lo <= 4) {
        for (int32_t i = lo; i <= hi; ++i)
            bounds[count++] = i;
    } else {
        const int32_t mid = SplitHalves(order, centres, lo, hi);
        bounds[0] = lo;
        bounds[1] = SplitHalves(order, centres, lo, mid);
        bounds[2] = mid;
        bounds[3] = SplitHalves(order, centres, mid, hi);
        bounds[4] = hi;
        count = 5;
    }
    nodes_[index].count = count - 1;
    for (int k = 0; k + 1 < count; ++k) {
        const Place place{index, k};
        if (bounds[k + 1] - bounds[k] == 1) {
            const int32_t item = order[bounds[k]];
            // The complement makes items negative, item 0 included (-1), which tells them from
            // node indices.
            nodes_[index].child[k] = ~item;
            placeOf_[item] = place;
            SetSlot(place, boxes[item]);
        } else {
            const int32_t child = BuildNode(boxes, order, centres, bounds[k], bounds[k + 1], place);
            nodes_[index].child[k] = child;
            // The child is complete by now, so its bounds are final.
            SetSlot(place, Bounds(child));
        }
    }
    return index;
}

void BoxTree::SetSlot(Place p, const Aabb& box) {
    Node& n = nodes_[p.node];
    for (int i = 0; i < 3; ++i) {
        n.lo[i][p.slot] = box.min[i];
        n.hi[i][p.slot] = box.max[i];
    }
}

BoxTree::Aabb BoxTree::Bounds(int32_t node) const {
    const Node& n = nodes_[node];
    Aabb box;
    for (int i = 0; i < 3; ++i) {
        // Lanes past count hold zeros, which would stretch the box to the origin.
        box.min[i] = *std::min_element(n.lo[i], n.lo[i] + n.count);
        box.max[i] = *std::max_element(n.hi[i], n.hi[i] + n.count);
    }
    return box;
}

void BoxTree::Refit(size_t item, const Aabb& box) {
    Place p = placeOf_[item];
    SetSlot(p, box);
    // Each ancestor is worked out again from its lanes, so boxes can shrink too. The loop ends at
    // the root, whose parent is node -1.
    for (int32_t node = p.node; parent_[node].node >= 0; node = parent_[node].node)
        SetSlot(parent_[node], Bounds(node));
}

}  // namespace engine
