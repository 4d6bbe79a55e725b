#include "engine/physics/BoxTree.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Few enough that a leaf's boxes cost less to test one by one than another level.
constexpr int32_t kLeafSize = 4;

}  // namespace

BoxTree::Ray BoxTree::MakeRay(const btVector3& from, const btVector3& to) {
    Ray r;
    const btVector3 d = to - from;
    for (int i = 0; i < 3; ++i) {
        r.origin[i] = from[i];
        r.inverse[i] = d[i] == 0 ? 1e30f : 1 / d[i];
        r.sign[i] = r.inverse[i] < 0;
    }
    return r;
}

void BoxTree::Build(const std::vector<Aabb>& boxes) {
    nodes_.clear();
    parent_.clear();
    boxes_ = boxes;
    const auto n = static_cast<int32_t>(boxes.size());
    items_.resize(n);
    leafOf_.assign(n, -1);
    if (n == 0) return;
    std::vector<btVector3> centres(n);
    for (int32_t i = 0; i < n; ++i) {
        items_[i] = i;
        centres[i] = (boxes[i].min + boxes[i].max) * 0.5f;
    }
    nodes_.reserve(2 * (n / kLeafSize + 1));
    BuildRange(items_, centres, boxes, 0, n, -1);
}

int32_t BoxTree::BuildRange(std::vector<int32_t>& order, const std::vector<btVector3>& centres,
                            const std::vector<Aabb>& boxes, int32_t lo, int32_t hi,
                            int32_t parent) {
    const auto index = static_cast<int32_t>(nodes_.size());
    nodes_.push_back({});
    parent_.push_back(parent);
    if (hi - lo <= kLeafSize) {
        nodes_[index].second = lo;
        nodes_[index].count = hi - lo;
        for (int32_t i = lo; i < hi; ++i)
            leafOf_[order[i]] = index;
        Fit(index);
        return index;
    }
    // Halves split at the median centre along the widest spread of centres: a balanced tree,
    // whose depth the queries' fixed stack relies on.
    btVector3 lowest = centres[order[lo]], highest = lowest;
    for (int32_t i = lo + 1; i < hi; ++i) {
        lowest.setMin(centres[order[i]]);
        highest.setMax(centres[order[i]]);
    }
    const int axis = (highest - lowest).maxAxis();
    const int32_t mid = lo + (hi - lo) / 2;
    std::nth_element(order.begin() + lo, order.begin() + mid, order.begin() + hi,
                     [&](int32_t a, int32_t b) {
                         const btScalar ca = centres[a][axis], cb = centres[b][axis];
                         return ca != cb ? ca < cb : a < b;
                     });
    BuildRange(order, centres, boxes, lo, mid, index);
    const int32_t second = BuildRange(order, centres, boxes, mid, hi, index);
    nodes_[index].second = second;
    nodes_[index].count = 0;
    Fit(index);
    return index;
}

void BoxTree::Fit(int32_t index) {
    Node& n = nodes_[index];
    btVector3 lo, hi;
    if (n.count > 0) {
        lo = boxes_[items_[n.second]].min;
        hi = boxes_[items_[n.second]].max;
        for (int32_t i = n.second + 1; i < n.second + n.count; ++i) {
            lo.setMin(boxes_[items_[i]].min);
            hi.setMax(boxes_[items_[i]].max);
        }
    } else {
        const Node& a = nodes_[index + 1];
        const Node& b = nodes_[n.second];
        lo.setValue(std::min(a.min[0], b.min[0]), std::min(a.min[1], b.min[1]),
                    std::min(a.min[2], b.min[2]));
        hi.setValue(std::max(a.max[0], b.max[0]), std::max(a.max[1], b.max[1]),
                    std::max(a.max[2], b.max[2]));
    }
    for (int i = 0; i < 3; ++i) {
        n.min[i] = lo[i];
        n.max[i] = hi[i];
    }
}

void BoxTree::Refit(size_t item, const Aabb& box) {
    boxes_[item] = box;
    for (int32_t node = leafOf_[item]; node >= 0; node = parent_[node])
        Fit(node);
}

}  // namespace engine
