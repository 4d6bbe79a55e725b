/*
 * Builds the roads of the shipped data tables and checks that they can be driven and follow the
 * rules the game relies on. The tables are loaded once for each suite, and the tests read them
 * through the global table lookup. One suite builds each level in a real track world and inspects
 * the corners and the finish; others look at the hint triggers and at the planned roads without
 * building them. A failure here can come from the data as well as from the code.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/SourceData.h"
#include "game/core/data/TableLoader.h"
#include "game/core/data/TextAssets.h"
#include "game/track/race/GuideTrigger.h"
#include "game/track/road/BuildCreater.h"
#include "game/track/road/RoadPlan.h"
#include "game/track/road/RoadTableCheck.h"
#include "game/track/services/Seams.h"
#include "tests/game/track/TrackWorld.h"

namespace game_test {
namespace {

constexpr int kLevels = 3000;
// Has to divide kLevels evenly: each slice always runs its full length, so a remainder would ask
// for levels past the last one.
constexpr int kSlice = 250;

class ShippedRoads : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The root is set before loading, because the tables are read from the text assets below
        // it.
        game::TextAssets::SetRoot(engine::SourceDataDir());
        ASSERT_TRUE(game::TableLoader::LoadAll().empty());
    }
};

TEST_F(ShippedRoads, EveryLinkNamesARow) {
    EXPECT_TRUE(game::road::ReportMissingRoadLinks().empty());
}

// Every level in slices, so that the slices run side by side and each stays quick under the
// sanitizers. The roadside is left bare here; the dressing has tests of its own.
class EveryLevel : public ShippedRoads, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, BuildsWithoutAnErrorAndZigZagsToItsFinish) {
    TrackWorld world;
    game::MapCreater& map = world.map();
    map.buildCreater = nullptr;
    // One capture serves the whole slice and is cleared after each level, so a count above zero
    // belongs to the level being built.
    engine::LogCapture log;
    const int first = GetParam();
    for (int level = first; level < first + kSlice; ++level) {
        ASSERT_TRUE(world.Build(level, level)) << level;
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 0u) << level;
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0u) << level;
        log.Clear();
        const auto& corners = map.roadCornerList;
        ASSERT_GE(corners.size(), 2u) << level;
        EXPECT_EQ(corners[0].turnCornerType, 1) << level;  // every road starts along +x
        for (size_t i = 1; i < corners.size(); ++i) {
            // Neighbouring corners must differ in type, which makes the legs alternate between +x
            // and -z. The inside points may share an x but never step back.
            ASSERT_NE(corners[i].turnCornerType, corners[i - 1].turnCornerType) << level;
            ASSERT_GE(corners[i].insidePoint.x, corners[i - 1].insidePoint.x) << level;
        }
        const engine::Vector3 finish = map.roadObjs.back()->transform().position();
        const engine::Vector3 last = corners.back().insidePoint;
        // The finish must lie beyond the last corner in the direction of the final leg: greater x
        // for direction 0, smaller z otherwise.
        if (map.lastDir == 0) {
            ASSERT_GT(finish.x, last.x) << level;
        } else {
            ASSERT_LT(finish.z, last.z) << level;
        }
        ASSERT_FALSE(map.safePoints.empty()) << level;
        // Between two races the frame's first frames and destroys run.
        world.scene().RunStarts();
        world.scene().RunDestroys();
    }
}

// The range leaves out its end and gives 1, 251 and so on up to 2751, which makes twelve slices,
// the last covering 2751 to 3000.
INSTANTIATE_TEST_SUITE_P(Slices, EveryLevel, ::testing::Range(1, kLevels + 1, kSlice));

TEST_F(ShippedRoads, HintTriggersLieBeforeEveryTurnOfTheFirstTwoRoads) {
    TrackWorld world(2);
    struct Case {
        // Held by reference because the cases are set up before Build fills the lists; a copy
        // would not see the new triggers.
        const std::vector<engine::Ref<engine::GameObject>>& guides;
        int road;
        bool onRaceHud;
    };
    const Case cases[] = {{world.map().levelGuides, 2, true},
                          {world.track().firstRaceGuides, 1, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(world.Build(c.road, c.road));
        const auto& corners = world.map().roadCornerList;
        // The first corner is the start of the road and has no trigger, so trigger i belongs to
        // corner i + 1.
        ASSERT_EQ(c.guides.size() + 1, corners.size()) << c.road;
        for (size_t i = 0; i < c.guides.size(); ++i) {
            const auto* trigger = c.guides[i]->GetComponent<game::GuideTrigger>();
            // Turns alternate, the first onto -z: hold (right), then release (left).
            EXPECT_EQ(trigger->ChangeRight, i % 2 == 0) << c.road << " #" << i;
            EXPECT_EQ(trigger->isGamePanelGuide, c.onRaceHud);
            // Before its turn, on the road leading to it.
            const engine::Vector3 at = c.guides[i]->transform().position();
            const engine::Vector3 turn = corners[i + 1].insidePoint;
            // Before a right turn the car drives along +x, so the trigger has the smaller x.
            // Before a left turn it drives along -z, where earlier means a greater z.
            if (trigger->ChangeRight) {
                EXPECT_LT(at.x, turn.x);
                EXPECT_GT(at.z, turn.z);
            } else {
                EXPECT_GT(at.z, turn.z);
            }
            EXPECT_EQ(c.guides[i]->activeSelf(), c.onRaceHud) << "level 2 shows its own";
        }
    }
    // A trigger fires once: it hides itself and passes the hint on.
    bool right = false, hud = false;
    game::track::Hud().changeGuide = [&](bool changeRight, bool onRaceHud) {
        right = changeRight;
        hud = onRaceHud;
    };
    world.map().levelGuides[0]->GetComponent<game::GuideTrigger>()->CheckGuide();
    // The hook is global and its lambda refers to locals of this test, so it is removed before
    // they go out of scope.
    game::track::Hud().changeGuide = nullptr;
    EXPECT_TRUE(right);
    EXPECT_TRUE(hud);
    EXPECT_FALSE(world.map().levelGuides[0]->activeSelf());
}

TEST_F(ShippedRoads, GrowHarderWithTheLevelAndEveryBlockOf20HasRoadsEndingAlongZ) {
    // Takes the number of planned corners as the measure of how hard a level is; only the plan is
    // made, no scene.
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
    // Block 0 covers levels 1 to 20 and the last, block 149, covers 2981 to 3000.
    for (int block = 0; block < kLevels / 20; ++block) {
        int endingAlongZ = 0;
        for (int id = 20 * block + 1; id <= 20 * block + 20; ++id) {
            const auto* road = game::Table<game::roadData>::Find(id);
            ASSERT_NE(road, nullptr) << id;
            EXPECT_GT(road->diamonds, 0);
            const auto groups = game::road::ResolveGroups(*road);
            // The emptiness checks come first because back() on an empty list is undefined. A road
            // ends along z when the last grid of its last group has direction 1.
            if (!groups.empty() && !groups.back()->m_grids.empty() &&
                groups.back()->m_grids.back()->dir == 1)
                ++endingAlongZ;
        }
        EXPECT_GT(endingAlongZ, 0) << "block " << block;
    }
}

}  // namespace
}  // namespace game_test
