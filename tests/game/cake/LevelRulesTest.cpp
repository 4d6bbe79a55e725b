/*
 * Checks the rules of a level that need no scene: what a match is worth, when an ad or the
 * smoother is due, and what a level draws. The draw tests build a small cake set by hand and bind
 * an in-memory store, as unlocking a cake writes to PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/store/KeyValueStore.h"
#include "game/cake/LevelDraw.h"
#include "game/cake/LevelResult.h"

namespace game::cake {
namespace {

TEST(LevelResult, StarsAndReplayByMatch) {
    struct Case {
        float match;
        int stars;
        bool replay;
    };
    // The values sit on both sides of each limit. 0.2 and 0.5 still belong to the lower result,
    // while 0.9 already belongs to the higher one.
    for (Case c : {Case{0.0f, 0, true}, Case{0.2f, 0, true}, Case{0.21f, 1, true},
                   Case{0.5f, 1, true}, Case{0.51f, 2, false}, Case{0.89f, 2, false},
                   Case{0.9f, 3, false}, Case{1.0f, 3, false}}) {
        SCOPED_TRACE(c.match);
        EXPECT_EQ(StarsForMatch(c.match), c.stars);
        EXPECT_EQ(ReplaysLevel(c.match), c.replay);
        EXPECT_EQ(WordsFor(c.stars).replay, c.stars < 2);
    }
}

TEST(LevelResult, AverageTimeAndInterstitialEveryThirdLevel) {
    EXPECT_EQ(AverageSeconds(9), 8);
    EXPECT_EQ(AverageSeconds(10), 10);
    EXPECT_EQ(AverageSeconds(25), 12);
    std::vector<int> withAd;
    for (int level = 1; level <= 9; ++level)
        if (InterstitialAfter(level)) withAd.push_back(level);
    EXPECT_EQ(withAd, (std::vector<int>{3, 6, 9}));
}

TEST(LevelResult, SmootherComesAtNinetySevenPercentOfTheIcing) {
    EXPECT_FALSE(IcingFull(9, 10));
    EXPECT_TRUE(IcingFull(10, 10));
    // 38 of 40 is 95% and 39 of 40 is 97.5%. With only 10 needed, 9 is 90%, so all 10 are
    // required.
    EXPECT_FALSE(IcingFull(38, 40));
    EXPECT_TRUE(IcingFull(39, 40));
}

class LevelDrawTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Bind(store_.get());
        // Cake i gets one pattern of i + 2 regions, so the number of colours drawn tells which
        // cake's pattern was used. Only cake 0 starts unlocked.
        for (int i = 0; i < 3; ++i) {
            set_.cakes.push_back({"C" + std::to_string(i), 1, "", i == 0, "round", 10, 1});
            set_.patterns.push_back({GoalPattern{std::vector<RegionBox>(i + 2)}});
        }
        for (unsigned i = 0; i < 8; ++i)
            set_.colors.push_back(engine::Color::FromHex(0x101010u * (i + 1)));
    }
    void TearDown() override { engine::PlayerPrefs::Bind(nullptr); }
    std::unique_ptr<engine::KeyValueStore> store_ = engine::KeyValueStore::OpenInMemory();
    CakeSet set_;
};

TEST_F(LevelDrawTest, SameLevelSameDrawWithDistinctColoursForTheDrawnCake) {
    // Cake 1 stays locked between two unlocked ones, so a draw that ignored the locks could hit
    // it.
    set_.cakes[2].SetUnlocked(true);
    std::set<int> cakesSeen;
    for (int level = 1; level <= 30; ++level) {
        LevelDraw a = DrawLevel(set_, level), b = DrawLevel(set_, level);
        EXPECT_EQ(a.cake, b.cake);
        EXPECT_EQ(a.pattern, b.pattern);
        EXPECT_EQ(a.regionColors, b.regionColors);
        ASSERT_TRUE(a.cake == 0 || a.cake == 2) << "a locked cake was drawn";
        cakesSeen.insert(a.cake);
        // The pattern is the drawn cake's own: one colour per region, none twice.
        EXPECT_EQ(a.regionColors.size(), static_cast<size_t>(a.cake + 2));
        for (size_t i = 0; i < a.regionColors.size(); ++i)
            for (size_t j = i + 1; j < a.regionColors.size(); ++j)
                EXPECT_NE(a.regionColors[i], a.regionColors[j]);
    }
    // Thirty levels must bring both unlocked cakes, so a draw stuck on one of them fails.
    EXPECT_EQ(cakesSeen.size(), 2u);
}

}  // namespace
}  // namespace game::cake
