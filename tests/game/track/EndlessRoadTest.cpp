/*
 * Checks the endless mode's road in two layers. The EndlessPlan tests call the planning functions
 * directly with hand-made table rows and fixed draws, so block choice, joints, scales and pickups
 * can be worked out by hand. The EndlessStreamer tests put the streamer into a scene and pass end
 * markers one after another, watching which units stay, which weather is asked for and what is
 * destroyed. The table rows have to exist before a plan or a road is made, since they are looked
 * up by id.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Scene.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/endless/EndlessPlan.h"
#include "game/track/services/Seams.h"
#include "tests/game/track/TrackWorld.h"

namespace game_test {
namespace {

using engine::Vector3;
namespace endless = game::endless;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Turns row ids into the group list that PlanUnit takes. Each id must belong to a row already
// added, as the row is used at once, and InitGrids has to run before planning so that the group
// has its pieces.
std::vector<game::gridgroupData*> Groups(const std::vector<int>& ids) {
    std::vector<game::gridgroupData*> groups;
    for (int id : ids) {
        game::gridgroupData* group = game::Table<game::gridgroupData>::Find(id);
        group->InitGrids();
        groups.push_back(group);
    }
    return groups;
}

// Fixes the random digit for a whole plan: 0 lays a pickup where a place allows one, while 3 and 9
// serve for plans without one. The digit is captured by value because the lambda outlives this
// call.
endless::UnitDraws Digits(int digit) {
    endless::UnitDraws draws;
    draws.digit = [digit] { return digit; };
    return draws;
}

TEST(EndlessPlan, UnitIndexRisesEverySecondPassAndTheBlockStopsAt148) {
    // The values follow 3 + (pass - 1) / 2 in whole numbers: pass 2 gives 3, pass 3 gives 4 and
    // pass 7 gives 6.
    const int expected[] = {3, 3, 4, 4, 5, 5, 6};
    for (int pass = 1; pass <= 7; ++pass)
        EXPECT_EQ(endless::AppendedIndex(pass), expected[pass - 1]) << "pass " << pass;
    EXPECT_EQ(endless::BlockOf(0), 0);
    EXPECT_EQ(endless::BlockOf(148), 148);
    EXPECT_EQ(endless::BlockOf(200), 148);
}

TEST(EndlessPlan, ARoadIsDrawnFromItsBlockAmongRoadsEndingAlongMinusZ) {
    RoadTablesFixture tables;
    const int endsDown = tables.Group({tables.Piece(1, 0, 40), tables.Piece(8, 1, 40)});
    const int endsRight = tables.Group({tables.Piece(1, 0, 40)});
    for (int id = 1; id <= 40; ++id)
        tables.RoadWithId(id, {id == 3 || id == 7 ? endsDown : endsRight});
    // Block 148 holds 2961 to 2980; only 2975 ends along -z.
    for (int id = 2961; id <= 2980; ++id)
        tables.RoadWithId(id, {id == 2975 ? endsDown : endsRight});

    // The chooser gets the number of fitting roads, not of roads in the block, and returns an
    // index among them. In block 0 roads 3 and 7 fit, so it is offered 2; index 0 is road 3 and
    // index 1 is road 7.
    std::vector<int> offered;
    auto first = [&](int n) {
        offered.push_back(n);
        return 0;
    };
    auto last = [](int n) { return n - 1; };
    EXPECT_EQ(endless::ChooseRoad(0, first), 3);
    EXPECT_EQ(endless::ChooseRoad(0, last), 7);
    EXPECT_EQ(offered, std::vector<int>{2});
    EXPECT_EQ(endless::ChooseRoad(1, first), endless::kFallbackRoad);  // none in 21 to 40
    // 200 is capped to 148, whose ids start at 20 * 148 + 1 = 2961.
    EXPECT_EQ(endless::ChooseRoad(endless::BlockOf(200), first), 2975);
}

TEST(EndlessPlan, JointsComeBeforeTurningPiecesThatNeedOne) {
    RoadTablesFixture tables;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> pieces;  // resId, dir; 20 long, 10 wide
        std::vector<size_t> jointBefore;          // piece indexes with a joint before them
    };
    const Case cases[] = {
        {"a first piece with obstacles", {{2, 0}, {1, 0}}, {0}},
        {"obstacles straight on after +x", {{1, 0}, {2, 0}}, {}},
        {"obstacles after a turn from -z", {{8, 1}, {2, 0}}, {1}},
        {"a plain piece after a turn", {{1, 0}, {8, 1}}, {}},
        {"obstacles after a turn onto -z", {{1, 0}, {4, 1}}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (auto [res, dir] : c.pieces)
            ids.push_back(tables.Piece(res, dir, 20));
        const endless::UnitPlan plan =
            endless::PlanUnit(Groups({tables.Group(ids)}), {0, 0, 0}, Digits(9));
        // An object without a piece is a joint, and it is noted under the index of the piece that
        // follows. Joint, piece, piece gives {0}; piece, joint, piece gives {1}.
        std::vector<size_t> joints;
        size_t piece = 0;
        for (const endless::UnitObject& o : plan.objects) {
            if (!o.piece) {
                joints.push_back(piece);
                ExpectNear(o.localScale, {10.0f / 12, 1, 10.0f / 12}, c.what);
            } else {
                ++piece;
            }
        }
        EXPECT_EQ(joints, c.jointBefore) << c.what;
    }

    // The joint takes the road's width in the piece's direction, in whole units.
    const endless::UnitPlan plan =
        endless::PlanUnit(Groups({tables.Group({tables.Piece(1, 0, 30), tables.Piece(2, 1, 25)})}),
                          {100, 0, -40}, Digits(9));
    // Object positions are relative to the unit's start, while plan.end is not: x is 100 + 30, and
    // z is -40, less 10 for the joint and 25 for the second piece, which gives (130, 0, -75).
    ASSERT_EQ(plan.objects.size(), 3u);
    ExpectNear(plan.objects[1].localPosition, {30, 0, 0}, "joint at the cursor");
    ExpectNear(plan.objects[2].localPosition, {30, 0, -10}, "piece after the joint");
    ExpectNear(plan.objects[2].localScale, {10.0f / 12, 1, 25.0f / 12}, "piece scale");
    ExpectNear(plan.end, {130, 0, -75}, "the next unit's start");
    // Ends along -z: the marker sits left of the end, 2.5 road widths square.
    ExpectNear(plan.endMarkerLocalPosition, {-7.5f, 0, 0}, "marker");
    ExpectNear(plan.endMarkerLocalScale, {2.5f * 10 / 12, 1, 2.5f * 10 / 12}, "marker scale");
}

TEST(EndlessPlan, AUnitHoldsOnePickupAtMostAndNoneAtWorldXOf20OrLess) {
    RoadTablesFixture tables;
    // Plain runs along +x long enough to carry pickups, in two groups.
    const int group = tables.Group({tables.Piece(1, 0, 40), tables.Piece(1, 0, 40)});
    const auto groups = Groups({group, group});
    int draws = 0;
    endless::UnitDraws always;
    always.digit = [&draws] { return ++draws, 0; };
    const endless::UnitPlan plan = endless::PlanUnit(groups, {0, 0, 0}, always);
    ASSERT_TRUE(plan.hasPickup);
    // The first piece's candidate lies at x 5 (not beyond 20), so the second piece's is used.
    ExpectNear(plan.pickup, {45, 0, -5}, "second piece");
    EXPECT_GT(draws, 1);  // later places still draw, but lay nothing more

    struct Case {
        float startX;
        bool pickup;
    };
    // One plain piece of 31: its own candidate and the group end's both lie at start x + 5.
    const auto shortRun = Groups({tables.Group({tables.Piece(1, 0, 31)})});
    // The limit is strict: 15 + 5 = 20 gets no pickup, 16 + 5 = 21 does.
    for (const Case c : {Case{15, false}, Case{16, true}}) {
        const endless::UnitPlan at = endless::PlanUnit(shortRun, {c.startX, 0, 0}, Digits(0));
        EXPECT_EQ(at.hasPickup, c.pickup) << "start x " << c.startX;
    }
    // The world frame decides, not the streamer's.
    endless::UnitDraws shifted = Digits(0);
    // Shifted by 1, the same candidate at local x 20 lies at world x 21 and is accepted.
    shifted.toWorld = [](const Vector3& local) { return local + Vector3(1, 0, 0); };
    EXPECT_TRUE(endless::PlanUnit(shortRun, {15, 0, 0}, shifted).hasPickup);
    // A digit of 3 lays nothing.
    EXPECT_FALSE(endless::PlanUnit(groups, {0, 0, 0}, Digits(3)).hasPickup);
}

// The streamer in the race world, on hand-made roads 1 to 100 (blocks 0 to 4), each one
// run along +x and one along -z, and the links recorded.
class EndlessStreamer : public testing::Test {
  protected:
    // Order matters: the global links are copied before they are cleared, the roads and the pickup
    // template exist before the streamer is built, and one frame runs before the test body. The
    // car starts inactive so that a test can see the start activate it.
    void SetUp() override {
        saved_ = game::track::Endless();
        engine::Random::Shared().Seed(7);
        const int group = tables.Group({tables.Piece(1, 0, 60), tables.Piece(8, 1, 40)});
        for (int id = 1; id <= 100; ++id)
            tables.Road({group}, 1 + id % 3);
        engine::Templates::Register("Test/Pickup", [](engine::GameObject& root) {
            root.AddComponent<engine::BoxCollider>().setIsTrigger(true);
        });
        car = &world.scene().CreateObject("CarParent");
        car->SetActive(false);
        streamer = &game::BuildEndlessStreamer(world.scene(), *car, {"Test/Pickup"});
        game::track::EndlessSeam& links = game::track::Endless();
        links = {};
        links.readyEndlessCar = [this](engine::GameObject&, const game::roadData& row) {
            readiedOn = row.ID;
        };
        links.changeWeather = [this](int weather) { weathers.push_back(weather); };
        links.clearWeather = [this] { weathers.push_back(0); };
        world.Run(1.0 / 60);
    }
    // The recording links capture this fixture, so they must not stay in the global seam after the
    // test.
    void TearDown() override { game::track::Endless() = saved_; }

    // The car passes the end marker of the unit at `index` of the live units.
    void Pass(size_t index) {
        game::EndLessMapUnit& unit = *streamer->mapRoot.at(index);
        streamer->PassRemoveTrigger(unit);
        streamer->UpdateWeather();
        world.Run(1.0 / 60);
    }
    std::vector<int> Blocks() const {
        std::vector<int> blocks;
        for (const auto& unit : streamer->mapRoot)
            blocks.push_back(unit->MapIndex);
        return blocks;
    }

    // Declared before the world so that it is built first and destroyed last, and the rows outlive
    // the objects that use them.
    RoadTablesFixture tables;
    TrackWorld world;
    engine::GameObject* car = nullptr;
    game::EndLessMapCreater* streamer = nullptr;
    std::optional<int> readiedOn;
    std::vector<int> weathers;

  private:
    game::track::EndlessSeam saved_;
};

TEST_F(EndlessStreamer, ARunStartsOnThreeUnitsAndKeepsFourWhileTheBlocksRise) {
    streamer->TestCreate();
    ASSERT_TRUE(streamer->HasStreamedRoad());
    EXPECT_EQ(Blocks(), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(readiedOn.has_value());
    EXPECT_LE(*readiedOn, 20);  // block 0
    // Each unit begins where the one before ends.
    for (size_t i = 1; i < 3; ++i)
        ExpectNear(streamer->mapRoot[i]->mapStartPos, streamer->mapRoot[i - 1]->mapEndPos, "join");
    // The start lies 12 along the first piece and half a road width in: the z scale is width / 12,
    // so 6 times it is width / 2, or 5 for a width of 10.
    const engine::Transform& first = streamer->mapRoot[0]->roadObjs.front()->transform();
    ExpectNear(streamer->startPos, first.position() + Vector3(12, 0.5f, -6 * first.localScale().z),
               "start");
    ExpectNear(car->transform().position(), streamer->startPos, "car at the start");
    EXPECT_TRUE(car->activeSelf());

    // The passed unit goes one pass later; the block of a new unit rises every second pass.
    const std::vector<std::vector<int>> after = {
        {0, 1, 2, 3}, {1, 2, 3, 3}, {2, 3, 3, 4}, {3, 3, 4, 4}, {3, 4, 4, 5}};
    std::vector<engine::Ref<engine::GameObject>> retired;
    for (size_t pass = 0; pass < after.size(); ++pass) {
        // Noted before the pass, which takes the front unit off the list. Nothing retires on the
        // first pass, so the passed unit is index 0 then and index 1 later.
        if (pass > 0) retired.emplace_back(&streamer->mapRoot.front()->gameObject());
        Pass(pass == 0 ? 0 : 1);
        EXPECT_EQ(Blocks(), after[pass]) << "pass " << pass + 1;
    }
    for (const auto& gone : retired)
        EXPECT_FALSE(gone) << "a retired unit's object is destroyed";
}

TEST_F(EndlessStreamer, PassesAlternateClearAndRandomWeather) {
    streamer->TestCreate();
    game::ColorHelper& colors = world.colors();
    for (int pass = 0; pass < 4; ++pass) {
        // Read before the pass moves the indexes: this is the unit after the one being passed,
        // whose colour scheme is expected on the clear passes.
        const int secondScheme = streamer->mapRoot.at(pass == 0 ? 1 : 2)->m_roadData->sceneColor;
        Pass(pass == 0 ? 0 : 1);
        if (pass % 2 == 0) {
            ASSERT_NE(colors.m_scenecolorData, nullptr);
            EXPECT_EQ(colors.m_scenecolorData->id, secondScheme) << "pass " << pass + 1;
        }
    }
    ASSERT_EQ(weathers.size(), 4u);
    EXPECT_EQ(weathers[0], 0);
    EXPECT_GE(weathers[1], 1);
    EXPECT_LE(weathers[1], 4);
    EXPECT_EQ(weathers[2], 0);
    EXPECT_GE(weathers[3], 1);
}

TEST_F(EndlessStreamer, ClearingRetiresEveryUnitWithItsPickup) {
    engine::Random::Shared().Seed(1);
    streamer->TestCreate();
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (const auto& unit : streamer->mapRoot) {
        objects.emplace_back(&unit->gameObject());
        if (unit->needDescoins) objects.push_back(unit->needDescoins);
    }
    // Three units give three objects, so more than three means that a pickup is among them.
    ASSERT_GT(objects.size(), 3u) << "no pickup was drawn with this seed";
    streamer->DestroyCoinObj();
    world.Run(1.0 / 60);
    EXPECT_TRUE(streamer->mapRoot.empty());
    for (const auto& o : objects)
        EXPECT_FALSE(o);
}

TEST(EndlessStreamerWithoutRoads, AStartWithoutRoadRowsStreamsNothingAndDoesNotCrash) {
    RoadTablesFixture empty;
    TrackWorld world;
    engine::GameObject& car = world.scene().CreateObject("CarParent");
    game::EndLessMapCreater& streamer = game::BuildEndlessStreamer(world.scene(), car, {});
    world.Run(1.0 / 60);
    streamer.TestCreate();
    EXPECT_FALSE(streamer.HasStreamedRoad());
    // Units are made even with no road to lay, so HasStreamedRoad, and not the size of mapRoot,
    // tells whether there is one.
    EXPECT_EQ(streamer.mapRoot.size(), 3u);
    ExpectNear(streamer.startPos, {0, 0, 0}, "the start stays");
}

}  // namespace
}  // namespace game_test
