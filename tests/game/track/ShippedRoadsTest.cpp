#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/data/TableLoader.h"
#include "game/core/data/TextAssets.h"
#include "game/track/BuildCreater.h"
#include "game/track/RoadPlan.h"
#include "game/track/RoadTableCheck.h"
#include "tests/game/track/TrackWorld.h"

namespace game_test {
namespace {

constexpr int kLevels = 3000;

class ShippedRoads : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        game::TextAssets::SetRoot(ZORVAN_SOURCE_DATA_DIR);
        ASSERT_TRUE(game::TableLoader::LoadAll().empty());
    }
};

TEST_F(ShippedRoads, EveryLinkNamesARow) {
    EXPECT_TRUE(game::road::ReportMissingRoadLinks().empty());
}

TEST_F(ShippedRoads, EveryLevelBuildsWithoutAnErrorAndZigZagsToItsFinish) {
    TrackWorld world;
    game::MapCreater& map = world.map();
    engine::LogCapture log;
    for (int level = 1; level <= kLevels; ++level) {
        ASSERT_TRUE(world.Build(level, level)) << level;
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 0u) << level;
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0u) << level;
        log.Clear();
        const auto& corners = map.roadCornerList;
        ASSERT_GE(corners.size(), 2u) << level;
        EXPECT_EQ(corners[0].turnCornerType, 1) << level;  // every road starts along +x
        for (size_t i = 1; i < corners.size(); ++i) {
            ASSERT_NE(corners[i].turnCornerType, corners[i - 1].turnCornerType) << level;
            ASSERT_GE(corners[i].insidePoint.x, corners[i - 1].insidePoint.x) << level;
        }
        const engine::Vector3 finish = map.roadObjs.back()->transform().position();
        const engine::Vector3 last = corners.back().insidePoint;
        if (map.lastDir == 0) {
            ASSERT_GT(finish.x, last.x) << level;
        } else {
            ASSERT_LT(finish.z, last.z) << level;
        }
        ASSERT_FALSE(map.safePoints.empty()) << level;
        world.map().buildCreater->ClearAll();
    }
}

TEST_F(ShippedRoads, GrowHarderWithTheLevelAndEveryBlockOf20HasRoadsEndingAlongZ) {
    auto legs = [](int level) {
        const auto plan = game::road::PlanLevelRoad(
            game::road::ResolveGroups(*game::Table<game::roadData>::Find(level)), level, {});
        return plan.corners.size();
    };
    EXPECT_LT(legs(1), legs(500));
    EXPECT_LT(legs(500), legs(3000));
    const auto* first = game::Table<game::roadData>::Find(1);
    const auto* last = game::Table<game::roadData>::Find(kLevels);
    EXPECT_LT(first->speedmax, last->speedmax);
    for (int block = 0; block < kLevels / 20; ++block) {
        int endingAlongZ = 0;
        for (int id = 20 * block + 1; id <= 20 * block + 20; ++id) {
            const auto* road = game::Table<game::roadData>::Find(id);
            ASSERT_NE(road, nullptr) << id;
            EXPECT_GT(road->diamonds, 0);
            const auto groups = game::road::ResolveGroups(*road);
            if (!groups.empty() && !groups.back()->m_grids.empty() &&
                groups.back()->m_grids.back()->dir == 1)
                ++endingAlongZ;
        }
        EXPECT_GT(endingAlongZ, 0) << "block " << block;
    }
}

}  // namespace
}  // namespace game_test
