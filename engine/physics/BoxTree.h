#pragma once

// Internal to the physics module (Bullet's vector type).

#include <LinearMath/btVector3.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// A compact bounding volume tree over a list of axis-aligned boxes, for segment queries: built
// at once over the whole list, refitted in place when one box changes. Leaves hold a few boxes
// each; nodes are stored depth first, a node's first child right after it.
class BoxTree {
  public:
    struct Aabb {
        btVector3 min, max;
    };

    // Builds the tree over `boxes` (their indices are the items the queries report).
    void Build(const std::vector<Aabb>& boxes);
    // Item `item` now has box `box`: its leaf and the nodes above it grow or shrink to fit.
    void Refit(size_t item, const Aabb& box);
    bool empty() const { return nodes_.empty(); }

    // Calls `visit(item)` for every item whose box the segment from `from` to `to` may cross
    // at a share of the segment no greater than the current limit. `visit` returns the new
    // limit (1 at first; a closest-hit query lowers it, which prunes farther parts of the tree).
    // Nearer parts are visited first. The test is conservative: a box the segment only grazes
    // is visited. A segment with a non-finite end visits nothing.
    template <typename Visit>
    void Cast(const btVector3& from, const btVector3& to, Visit&& visit) const;

  private:
    struct Node {
        float min[3];
        int32_t second;  // internal: index of the second child; leaf: first entry in items_
        float max[3];
        int32_t count;  // leaf: number of items; internal: 0
    };
    struct Ray {
        float origin[3], inverse[3];
        int sign[3];
    };
    static Ray MakeRay(const btVector3& from, const btVector3& to);
    // Share of the segment where it enters `n`, or a value above `limit` when it misses.
    static float Enter(const Node& n, const Ray& r, float limit);

    int32_t BuildRange(std::vector<int32_t>& order, const std::vector<btVector3>& centres,
                       const std::vector<Aabb>& boxes, int32_t lo, int32_t hi, int32_t parent);
    void Fit(int32_t node);

    std::vector<Node> nodes_;
    std::vector<int32_t> parent_;  // per node; -1 at the root
    std::vector<int32_t> items_;   // items by leaf
    std::vector<int32_t> leafOf_;  // per item
    std::vector<Aabb> boxes_;      // per item, as last built or refitted
};

inline float BoxTree::Enter(const Node& n, const Ray& r, float limit) {
    // Slab test along each axis; the inverse of a zero direction is a large finite number, so
    // that a segment in a slab's plane gives no NaN.
    float enter = 0, exit = limit;
    for (int i = 0; i < 3; ++i) {
        const float lo = r.sign[i] ? n.max[i] : n.min[i];
        const float hi = r.sign[i] ? n.min[i] : n.max[i];
        const float a = (lo - r.origin[i]) * r.inverse[i];
        const float b = (hi - r.origin[i]) * r.inverse[i];
        if (a > enter) enter = a;
        if (b < exit) exit = b;
    }
    return enter <= exit ? enter : limit + 1;
}

template <typename Visit>
void BoxTree::Cast(const btVector3& from, const btVector3& to, Visit&& visit) const {
    if (nodes_.empty()) return;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(from[i]) || !std::isfinite(to[i])) return;
    const Ray ray = MakeRay(from, to);
    // Shares are compared with a little room, so that rounding never prunes a box the exact
    // test would hit.
    constexpr float kRoom = 1e-5f;
    float limit = 1;
    struct Pending {
        int32_t node;
        float enter;
    };
    Pending stack[64];
    int depth = 0;
    float rootEnter = Enter(nodes_[0], ray, limit + kRoom);
    if (rootEnter > limit + kRoom) return;
    stack[depth++] = {0, rootEnter};
    while (depth > 0) {
        const Pending p = stack[--depth];
        if (p.enter > limit + kRoom) continue;
        const Node& n = nodes_[p.node];
        if (n.count > 0) {
            for (int32_t i = n.second, end = n.second + n.count; i < end; ++i)
                limit = visit(static_cast<size_t>(items_[i]));
            continue;
        }
        const int32_t a = p.node + 1, b = n.second;
        const float ea = Enter(nodes_[a], ray, limit + kRoom);
        const float eb = Enter(nodes_[b], ray, limit + kRoom);
        // The nearer child goes on top.
        if (ea <= eb) {
            if (eb <= limit + kRoom) stack[depth++] = {b, eb};
            if (ea <= limit + kRoom) stack[depth++] = {a, ea};
        } else {
            if (ea <= limit + kRoom) stack[depth++] = {a, ea};
            if (eb <= limit + kRoom) stack[depth++] = {b, eb};
        }
    }
}

}  // namespace engine
