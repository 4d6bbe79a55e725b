/*
 * Checks the tables that describe the cakes and the meshes built for them. Hand-written
 * tab-separated texts for cakes, patterns and colours go through CakeSet::Parse, the shipped ones
 * through CakeSet::Load, and both report to a list of problems. In the resulting set patterns[i]
 * belongs to cakes[i], while the colours are shared. Unlock state lives in PlayerPrefs, so the
 * fixture binds a store before a cake is asked about it.
 */
#include <gtest/gtest.h>

#include "engine/base/SourceData.h"
#include "engine/store/KeyValueStore.h"
#include "game/cake/CakeMeshes.h"
#include "game/cake/CakeSet.h"
#include "game/core/data/TextAssets.h"

namespace game::cake {
namespace {

// The test rows are joined to this header as plain text, so their cells must keep its column order
// and each row its closing newline.
constexpr const char* kCakeHeader =
    "index\tname\tcost\ticon\tIsPreunlocked\tcakeMesh\ticingNeeded\tfinalCakeYSize\n";
constexpr const char* kPatternHeader =
    "cake\tpattern\tregion\tminX\tminY\tminZ\tmaxX\tmaxY\tmaxZ\n";
constexpr const char* kTwoColors = "name\tcolor\nred\tFF0000\nblue\t0000FF\n";

class CakeDataTest : public testing::Test {
  protected:
    void SetUp() override { engine::PlayerPrefs::Bind(store_.get()); }
    // Unbinds while store_ is still alive: the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }
    std::unique_ptr<engine::KeyValueStore> store_ = engine::KeyValueStore::OpenInMemory();
};

TEST_F(CakeDataTest, ShippedTablesLoadWithoutProblems) {
    TextAssets::SetRoot(engine::SourceDataDir());
    std::vector<std::string> problems;
    CakeSet set = CakeSet::Load(&problems);
    // front() runs only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_GE(set.cakes.size(), 2u);
    EXPECT_EQ(set.UnlockedIndexes(), std::vector<int>{0});
    for (size_t i = 0; i < set.cakes.size(); ++i) {
        EXPECT_TRUE(IsCakeShape(set.cakes[i].cakeMesh));
        EXPECT_FALSE(set.patterns[i].empty());
    }
}

TEST_F(CakeDataTest, UnlockFollowsTheStoredKey) {
    CakeData cake{"TallCake", 3, "cake_tall", false, "tall", 45, 1};
    EXPECT_FALSE(cake.IsUnlocked());
    cake.SetUnlocked(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TallCakeisUnlocked"), 1);
    EXPECT_TRUE(cake.IsUnlocked());
}

struct BadTable {
    const char* what;
    std::string cakes, patterns, colors;
    // Cakes expected after mending; 0 leaves the number unchecked.
    size_t cakesLeft;
};

// Each table breaks one rule; the set that comes out still plays.
TEST_F(CakeDataTest, BrokenTablesAreMendedWithALogLine) {
    const std::string two =
        std::string(kCakeHeader) + "0\tA\t0\ta\t1\tround\t10\t1\n" + "1\tB\t2\tb\t0\ttall\t10\t1\n";
    const std::string twoPatterns = std::string(kPatternHeader) + "0\t0\t0\t-3\t-1\t-3\t3\t3\t3\n" +
                                    "1\t0\t0\t-3\t-1\t-3\t3\t3\t3\n";
    // Where one of two cakes has no pattern, that cake is dropped and 1 is left. Where three
    // regions meet two colours, cake 1 also has a one-region pattern to play, so both cakes stay.
    // In the last case each row has a fault, yet an unlocked cake must still come out.
    const BadTable cases[] = {
        {"no cake unlocked from the start",
         std::string(kCakeHeader) + "0\tA\t5\ta\t0\tround\t10\t1\n",
         std::string(kPatternHeader) + "0\t0\t0\t-3\t-1\t-3\t3\t3\t3\n", kTwoColors, 1},
        {"an index given twice", two + "1\tC\t2\tc\t0\twide\t10\t1\n", twoPatterns, kTwoColors, 2},
        {"a cake without a pattern", two,
         std::string(kPatternHeader) + "0\t0\t0\t-3\t-1\t-3\t3\t3\t3\n", kTwoColors, 1},
        {"more regions than colours", two,
         twoPatterns + "1\t1\t0\t-3\t-1\t-3\t0\t3\t3\n1\t1\t1\t0\t-1\t-3\t3\t3\t3\n" +
             "1\t1\t2\t0\t-1\t-3\t3\t3\t0\n",
         kTwoColors, 2},
        {"an unknown shape and a bad number",
         std::string(kCakeHeader) + "0\tA\t0\ta\t1\tcube\t10\t1\n" + "1\tB\tx\tb\t1\ttall\t10\t1\n",
         twoPatterns, kTwoColors, 0},
    };
    for (const BadTable& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> problems;
        CakeSet set = CakeSet::Parse(c.cakes, c.patterns, c.colors, &problems);
        EXPECT_FALSE(problems.empty());
        if (c.cakesLeft > 0) {
            EXPECT_EQ(set.cakes.size(), c.cakesLeft);
        }
        // Whatever was wrong: an unlocked cake, a pattern for each, colours for each region.
        ASSERT_FALSE(set.UnlockedIndexes().empty());
        ASSERT_EQ(set.patterns.size(), set.cakes.size());
        for (const auto& patterns : set.patterns) {
            ASSERT_FALSE(patterns.empty());
            for (const GoalPattern& p : patterns)
                EXPECT_LE(p.regions.size(), set.colors.size());
        }
    }
}

TEST_F(CakeDataTest, CakeMeshesFaceOutwards) {
    for (const char* shape : {"round", "tall", "tiered", "wide", "dome"}) {
        SCOPED_TRACE(shape);
        auto mesh = BuildCakeMesh(shape);
        ASSERT_GT(mesh->vertexCount(), 500u);
        // The centre of the body, not of the profile: every face points away from it.
        engine::Vector3 centre{0, 0.1f, 0};
        int inward = 0;
        for (size_t t = 0; t < mesh->triangleCount(); ++t) {
            const auto& v = mesh->vertices;
            engine::Vector3 a = v[mesh->indices[3 * t]], b = v[mesh->indices[3 * t + 1]],
                            c = v[mesh->indices[3 * t + 2]];
            // The order of the corners sets the side the normal points to; a negative dot product
            // with the line from the centre to the triangle's middle means it faces inwards. Only
            // the sign counts, so nothing is normalised, and a triangle without area gives 0 and
            // passes.
            engine::Vector3 n = glm::cross(b - a, c - a);
            if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

}  // namespace
}  // namespace game::cake
