#pragma once

// Internal to the physics module (Bullet's vector type).

#include <LinearMath/btVector3.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// A compact bounding volume tree over a list of axis-aligned boxes, for segment queries: built
// at once over the whole list, refitted in place when one box changes. Each node holds the
// boxes of up to four children (nodes or items) side by side, so that a segment is tested
// against all four at once; nodes are stored parents first.
class BoxTree {
  public:
    struct Aabb {
        btVector3 min, max;
    };

    // Builds the tree over `boxes` (their indices are the items the queries report).
    void Build(const std::vector<Aabb>& boxes);
    // Item `item` now has box `box`: its place and the nodes above it grow or shrink to fit.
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
    struct alignas(16) Node {
        float lo[3][4];  // per axis, per child
        float hi[3][4];
        int32_t child[4];  // a node's index, or ~item
        int32_t count;     // children in use
    };
    struct Place {
        int32_t node, slot;
    };
    struct Ray {
        __m128 origin[3], inverse[3];
        bool negative[3];
    };
    static Ray MakeRay(const btVector3& from, const btVector3& to);
    // The shares where the segment enters each child of `n`, and a bit set per child it
    // crosses before `limit`.
    static int Enter(const Node& n, const Ray& r, float limit, float enter[4]);

    int32_t BuildNode(const std::vector<Aabb>& boxes, std::vector<int32_t>& order,
                      const std::vector<btVector3>& centres, int32_t lo, int32_t hi, Place parent);
    void SetSlot(Place p, const Aabb& box);
    Aabb Bounds(int32_t node) const;

    std::vector<Node> nodes_;
    std::vector<Place> parent_;   // per node; node -1 at the root
    std::vector<Place> placeOf_;  // per item
};

inline int BoxTree::Enter(const Node& n, const Ray& r, float limit, float enter[4]) {
    // Slab test along each axis; the inverse of a zero direction is a large finite number, so
    // that a segment in a slab's plane gives no NaN.
    __m128 in = _mm_setzero_ps(), out = _mm_set1_ps(limit);
    for (int i = 0; i < 3; ++i) {
        const __m128 lo = _mm_load_ps(r.negative[i] ? n.hi[i] : n.lo[i]);
        const __m128 hi = _mm_load_ps(r.negative[i] ? n.lo[i] : n.hi[i]);
        in = _mm_max_ps(in, _mm_mul_ps(_mm_sub_ps(lo, r.origin[i]), r.inverse[i]));
        out = _mm_min_ps(out, _mm_mul_ps(_mm_sub_ps(hi, r.origin[i]), r.inverse[i]));
    }
    _mm_storeu_ps(enter, in);
    return _mm_movemask_ps(_mm_cmple_ps(in, out)) & ((1 << n.count) - 1);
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
    stack[depth++] = {0, 0};
    while (depth > 0) {
        const Pending p = stack[--depth];
        if (p.enter > limit + kRoom) continue;
        const Node& n = nodes_[p.node];
        float enter[4];
        int mask = Enter(n, ray, limit + kRoom, enter);
        Pending hits[4];
        int count = 0;
        for (; mask; mask &= mask - 1) {
            const int k = __builtin_ctz(mask);
            Pending h{n.child[k], enter[k]};
            int at = count++;
            for (; at > 0 && hits[at - 1].enter > h.enter; --at)
                hits[at] = hits[at - 1];
            hits[at] = h;
        }
        // Items nearest first; then the child nodes, the nearest on top of the stack.
        int nodes = 0;
        for (int i = 0; i < count; ++i) {
            if (hits[i].node >= 0) {
                hits[nodes++] = hits[i];
            } else if (hits[i].enter <= limit + kRoom) {
                limit = visit(static_cast<size_t>(~hits[i].node));
            }
        }
        while (nodes > 0)
            stack[depth++] = hits[--nodes];
    }
}

}  // namespace engine
