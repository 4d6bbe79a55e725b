#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/physics/TreeRebuild.h"

namespace engine {
namespace {

// Two trees that took the same leaves in the same order.
struct Twins {
    btDbvt bullet;
    btDbvt ours;
    void Add(const btVector3& centre, const btVector3& half, int id) {
        const btDbvtVolume v = btDbvtVolume::FromCE(centre, half);
        void* data = reinterpret_cast<void*>(static_cast<intptr_t>(id + 1));
        bullet.insert(v, data);
        ours.insert(v, data);
    }
};

bool SameBits(const btDbvtVolume& a, const btDbvtVolume& b) {
    return std::memcmp(&a.Mins(), &b.Mins(), 3 * sizeof(btScalar)) == 0 &&
           std::memcmp(&a.Maxs(), &b.Maxs(), 3 * sizeof(btScalar)) == 0;
}

// Node for node: the same shape, the same leaves in the same places, the same boxes to the
// bit, and parents that point back.
void ExpectSameTree(const btDbvtNode* a, const btDbvtNode* b, const std::string& path) {
    ASSERT_EQ(a == nullptr, b == nullptr) << path;
    if (!a) return;
    ASSERT_EQ(a->isleaf(), b->isleaf()) << path;
    ASSERT_TRUE(SameBits(a->volume, b->volume)) << path;
    if (a->isleaf()) {
        ASSERT_EQ(a->data, b->data) << path;
        return;
    }
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(b->childs[c]->parent, b) << path;
        ExpectSameTree(a->childs[c], b->childs[c], path + std::to_string(c));
        if (::testing::Test::HasFatalFailure()) return;
    }
}

struct Case {
    const char* name;
    int leaves;
    int threshold;
    enum { Scattered, Road, Stacked } layout;
};

TEST(TreeRebuildTest, BuildsTheSameTreeAsBulletNodeForNode) {
    const Case cases[] = {
        {"one", 1, 128, Case::Scattered},
        {"two", 2, 128, Case::Scattered},
        {"below threshold", 90, 128, Case::Scattered},
        {"at threshold", 128, 128, Case::Scattered},
        {"one split", 164, 128, Case::Scattered},
        {"many splits", 700, 128, Case::Scattered},
        {"small threshold", 300, 8, Case::Scattered},
        {"road", 164, 128, Case::Road},
        {"road, small threshold", 240, 8, Case::Road},
        // No axis parts equal boxes in one place: Bullet halves the list as it stands.
        {"stacked", 150, 128, Case::Stacked},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            std::mt19937 random(seed);
            std::uniform_real_distribution<float> place(-200, 200), extent(0.1f, 8);
            Twins t;
            for (int i = 0; i < c.leaves; ++i) {
                if (c.layout == Case::Road) {
                    // Equal boxes in rows, some at the same height: every join ties with
                    // many others.
                    const float x = static_cast<float>(i % 7) * 4;
                    const float y = static_cast<float>((i / 13) % 3);
                    const float z = static_cast<float>(i / 7) * 10;
                    t.Add(btVector3(x, y, z), btVector3(2, 0.5f, 5), i);
                } else if (c.layout == Case::Stacked) {
                    t.Add(btVector3(3, 1, -2), btVector3(2, 1, 5), i);
                } else {
                    t.Add(btVector3(place(random), place(random) / 8, place(random)),
                          btVector3(extent(random), extent(random), extent(random)), i);
                }
            }
            t.bullet.optimizeTopDown(c.threshold);
            RebuildTopDown(t.ours, c.threshold);
            EXPECT_EQ(t.ours.m_leaves, c.leaves);
            ExpectSameTree(t.bullet.m_root, t.ours.m_root, "root");
            if (HasFatalFailure()) return;
            // The rebuilt tree stays Bullet's to change: its nodes come and go as before.
            btDbvtNode* leaf = t.ours.m_root;
            while (leaf->isinternal())
                leaf = leaf->childs[1];
            t.ours.remove(leaf);
            EXPECT_EQ(t.ours.m_leaves, c.leaves - 1);
        }
    }
}

TEST(TreeRebuildTest, LeavesAnEmptyTreeEmpty) {
    btDbvt tree;
    RebuildTopDown(tree);
    EXPECT_EQ(tree.m_root, nullptr);
}

}  // namespace
}  // namespace engine
