/*
 * Builds levels from small hand-made road tables and checks the result against positions worked
 * out by hand. A road is made of groups of pieces along +x or -z; a cursor moves on with each
 * piece and corner block, and corner records, revive points, speed strips, trees and the finish
 * marker follow from that course. TrackWorld supplies the scene and takes the level, which decides
 * the road width: 14.9 at level 1 and 12 at level 30. The table fixture is declared before the
 * world, so its rows outlive the road made from them.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/road/BuildCreater.h"
#include "game/track/road/RoadPlan.h"
#include "game/track/road/RoadTemplates.h"
#include "game/track/road/TrackMarkers.h"
#include "game/track/services/Seams.h"
#include "tests/game/track/TrackWorld.h"

namespace game_test {
namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The index runs over pieces, corner blocks and the finish marker in build order, so a corner
// shifts the pieces after it by one; at() throws on an index past the end.
engine::GameObject& Obj(game::MapCreater& map, size_t i) {
    return *map.roadObjs.at(i).get();
}

// A road of one group: 40 along +x, then 40 along -z, then 40 along +x, all width 10.
struct ZigZag {
    RoadTablesFixture tables;
    int road;
    ZigZag() {
        road = tables.Road({tables.Group(
            {tables.Piece(1, 0, 40), tables.Piece(8, 1, 40), tables.Piece(1, 0, 40)})});
    }
};

TEST(LevelRoadBuilder, Level1CornerScalesTheBlockAndMovesTheCursor) {
    ZigZag zig;
    TrackWorld world(1);
    game::MapCreater& map = world.map();
    ASSERT_TRUE(world.Build(zig.road, 1));
    // The level's width is used in place of the pieces' own 10. w / 3 is about 4.967 and w / 6
    // about 2.483, so the cursor after the first corner is near (44.967, 0, -17.383).
    const float w = 14.9f;
    // Objects: piece, corner onto -z, piece, corner onto +x, piece, finish marker.
    ASSERT_EQ(map.roadObjs.size(), 6u);
    engine::GameObject& ontoZ = Obj(map, 1);
    EXPECT_EQ(ontoZ.name(), "Connect(Clone)");
    ExpectNear(ontoZ.transform().localPosition(), {40, 0, 0}, "block at the cursor");
    ExpectNear(ontoZ.transform().localScale(), {w / 12, 1, w / 12}, "block scale");
    // The next piece starts w/3 further in x and w + w/6 lower in z.
    ExpectNear(Obj(map, 2).transform().localPosition(), {40 + w / 3, 0, -w - w / 6}, "cursor");
    EXPECT_EQ(Obj(map, 2).name(), "2");  // a piece is named by its id

    // Turn onto +x: the block at the -z run's end, scaled (p/12, 1, w/12).
    const Vector3 c2 = Obj(map, 3).transform().position();
    ExpectNear(c2, {40 + w / 3, 0, -w - w / 6 - 40}, "second block");
    EXPECT_EQ(Obj(map, 3).name(), "Connect_r(Clone)");
    ExpectNear(Obj(map, 4).transform().position(), c2 + Vector3(w + 4 * w / 12, 0, -2 * w / 12),
               "cursor after the turn onto +x");

    // Corner records: the start, then the two turns, alternating in kind.
    ASSERT_EQ(map.roadCornerList.size(), 3u);
    const game::RoadCorner& start = map.roadCornerList[0];
    ExpectNear(start.insidePoint, {0, 0, 0}, "start inside");
    ExpectNear(start.outsidePoint, {0, 0, -w}, "start outside");
    EXPECT_EQ(start.turnCornerType, 1);
    EXPECT_FALSE(start.isSlope);
    const game::RoadCorner& down = map.roadCornerList[1];
    // Inside and outside are the two edge points of the turn: here x 44.967, z -14.9 and x 59.867,
    // z 0, which is one width apart on both axes.
    ExpectNear(down.insidePoint, {40 + w / 3, 0, -w}, "onto -z inside");
    ExpectNear(down.outsidePoint, {40 + 4 * w / 3, 0, 0}, "onto -z outside");
    EXPECT_EQ(down.turnCornerType, 0);
    EXPECT_TRUE(down.isSlope);
    const game::RoadCorner& right = map.roadCornerList[2];
    // Measured from the second block. The two points again differ by w in x and by w in z, as
    // -7w/6 is one width below -w/6.
    ExpectNear(right.insidePoint, c2 + Vector3(w, 0, -w / 6), "onto +x inside");
    ExpectNear(right.outsidePoint, c2 + Vector3(0, 0, -7 * w / 6), "onto +x outside");
    EXPECT_EQ(right.turnCornerType, 1);
    for (const game::RoadCorner& c : map.roadCornerList) {
        EXPECT_FLOAT_EQ(c.roadWidth, w);
        EXPECT_TRUE(c.isAddSpeedPot);
    }
    // Below level 11 both walls stand.
    for (size_t i : {1u, 3u}) {
        EXPECT_TRUE(Obj(map, i).transform().Find("IN")->gameObject().activeSelf());
        EXPECT_TRUE(Obj(map, i).transform().Find("OUT")->gameObject().activeSelf());
    }
}

TEST(LevelRoadBuilder, PiecesAreScaledFromTheirTemplateAndOnlyDrivingSurfacesAreOnTheRoadLayer) {
    ZigZag zig;
    TrackWorld world(30);
    game::MapCreater& map = world.map();
    ASSERT_TRUE(world.Build(zig.road, 30));
    // A scale is size / 12: 40 / 12 along the run and 12 / 12 across it. The two axes change
    // places for a piece along -z.
    ExpectNear(Obj(map, 0).transform().localScale(), {40.0f / 12, 1, 12.0f / 12}, "along +x");
    ExpectNear(Obj(map, 2).transform().localScale(), {12.0f / 12, 1, 40.0f / 12}, "along -z");
    for (const engine::Ref<engine::GameObject>& ref : map.roadObjs) {
        for (auto* collider : ref->GetComponentsInChildren<engine::Collider>(true)) {
            // A collider on an object that is drawn is a wall or an obstacle, save for the finish
            // marker, which is drawn and still belongs to the road layer. Walls and obstacles must
            // stay off that layer and the rest must be on it.
            const bool wallOrObstacle =
                collider->gameObject().GetComponent<engine::MeshRenderer>() &&
                !collider->gameObject().GetComponent<game::EndPoint>();
            EXPECT_EQ(collider->gameObject().layer() == game::road::kRoadLayer, !wallOrObstacle)
                << collider->gameObject().name();
            EXPECT_FALSE(collider->isTrigger());
        }
    }
}

TEST(LevelRoadBuilder, FinishMarkerSitsBesideTheEndCursor) {
    RoadTablesFixture tables;
    const int endsAlongX = tables.Road({tables.Group({tables.Piece(1, 0, 50)})});
    const int endsAlongZ =
        tables.Road({tables.Group({tables.Piece(1, 0, 50), tables.Piece(8, 1, 50)})});
    TrackWorld world(30);
    game::MapCreater& map = world.map();
    const float p = 12;
    const float s = 2.5f * p / 12;

    ASSERT_TRUE(world.Build(endsAlongX, 30));
    ExpectNear(map._gridGroupObj->transform().position(), {50, 0, 0}, "End");
    engine::GameObject& finish = *map.roadObjs.back();
    EXPECT_NE(finish.GetComponent<game::EndPoint>(), nullptr);
    // Local to the End object at the cursor: 0.75 * 12 = 9 to the side, with a scale of 2.5 * 12 /
    // 12 = 2.5.
    ExpectNear(finish.transform().localPosition(), {0, 0, 0.75f * p}, "towards +z after +x");
    ExpectNear(finish.transform().localScale(), {s, 1, s}, "finish scale");
    EXPECT_EQ(map.lastDir, 0);

    ASSERT_TRUE(world.Build(endsAlongZ, 30));
    EXPECT_EQ(map.lastDir, 1);
    ExpectNear(map.roadObjs.back()->transform().localPosition(), {-0.75f * p, 0, 0},
               "towards -x after -z");
}

TEST(LevelRoadBuilder, AllAlongXRoadHasOnlyTheStartEntryAndItsTreesReachTheEnd) {
    RoadTablesFixture tables;
    const int road = tables.Road(
        {tables.Group({tables.Piece(1, 0, 60)}), tables.Group({tables.Piece(1, 0, 60)})});
    TrackWorld world(1);
    game::MapCreater& map = world.map();
    map.buildCreater->treedis = 10;
    ASSERT_TRUE(world.Build(road, 1));
    ASSERT_EQ(map.roadCornerList.size(), 1u);
    EXPECT_EQ(map.roadCornerList[0].turnCornerType, 1);
    ExpectNear(map.roadCornerList[0].outsidePoint, {0, 0, -14.9f}, "one width below");
    EXPECT_EQ(map.roadObjs.size(), 3u);  // two pieces and the finish marker: no corner block
    EXPECT_EQ(map.speedCubeParent->transform().childCount(), 0u);
    // A road without a turn plants both sides from the start up to the end marker.
    game::BuildCreater& trees = *map.buildCreater;
    // Two groups of 60 make 120, and 120 / 10 is 12 trees a side, 24 in all, at x 0, 10 and so on
    // to 110; the end at 120 itself gets none. The rows stand 5 outside the road, at z 5 and z
    // -19.9.
    ASSERT_EQ(trees.PointList.size(), 2u * (120 / 10));
    float far = 0;
    for (const auto& tree : trees.PointList) {
        far = std::max(far, tree->transform().position().x);
        EXPECT_TRUE(std::abs(tree->transform().position().z - 5) < 1e-4f ||
                    std::abs(tree->transform().position().z + 14.9f + 5) < 1e-4f);
    }
    EXPECT_FLOAT_EQ(far, 110);
}

TEST(LevelRoadBuilder, RevivePointsNeedAPlainPieceAlongXEndingPastGroupX30) {
    RoadTablesFixture tables;
    struct Case {
        int resId, dir, length;
        size_t points;
    };
    // The limit is strict, so 30 gives nothing and 31 gives two points. Both lie half of the width
    // 12 in from the origin, at (6, 0, -6), because the piece starts where its group does.
    const Case cases[] = {
        {1, 0, 30, 0},  // ends at 30 exactly
        {1, 0, 31, 2},  // the piece's point, then the group's own
        {2, 0, 31, 0},  // an obstacle piece: no point, and the group is not straight
        {8, 1, 31, 0},  // along -z
    };
    TrackWorld world(30);
    for (const Case& c : cases) {
        const int road = tables.Road({tables.Group({tables.Piece(c.resId, c.dir, c.length)})});
        // The same world is reused, so the exact count also shows that a build does not keep the
        // points of the one before.
        ASSERT_TRUE(world.Build(road, 30));
        ASSERT_EQ(world.map().safePoints.size(), c.points) << c.resId << " " << c.length;
        if (c.points == 2) {
            ExpectNear(world.map().safePoints[0], {6, 0, -6}, "piece: its start + (w/2, 0, -w/2)");
            ExpectNear(world.map().safePoints[1], {6, 0, -6}, "group: its origin + (p/2, 0, -p/2)");
        }
    }
}

TEST(LevelRoadBuilder, SpeedStripsLieOnLongStraightGroupsAwayFromTheFirstRow) {
    RoadTablesFixture tables;
    // Group 1 along +x at z = 0 (no strip); group 2 along -z from below z = 0 (a -z strip);
    // group 3 along +x (an +x strip).
    const int road =
        tables.Road({tables.Group({tables.Piece(1, 0, 50)}), tables.Group({tables.Piece(8, 1, 50)}),
                     tables.Group({tables.Piece(1, 0, 50)})});
    TrackWorld world(30);
    ASSERT_TRUE(world.Build(road, 30));
    game::MapCreater& map = world.map();
    ASSERT_EQ(map.speedCubeParent->transform().childCount(), 1u);
    // Group 2 starts at its corner block at z = 0, so only group 3 (origin below 0) counts.
    const Vector3 o3 = map.roadParents[2]->transform().position();
    engine::Transform* strip = map.speedCubeParent->transform().GetChild(0);
    ExpectNear(strip->position(), o3 + Vector3(12.0f / 2 + 16, 0, -2 - 12.0f / 2), "+x strip");
    EXPECT_NE(strip->gameObject().name().find("SS"), std::string::npos);
    EXPECT_TRUE(strip->gameObject().GetComponent<engine::BoxCollider>()->isTrigger());

    // The -z piece in group 1 takes the next groups below z 0, so group 2 gets a +x strip as child
    // 0 and group 3 a -z strip as child 1.
    const int down = tables.Road({tables.Group({tables.Piece(1, 0, 50), tables.Piece(8, 1, 20)}),
                                  tables.Group({tables.Piece(1, 0, 50)}),
                                  tables.Group({tables.Piece(8, 1, 50)})});
    ASSERT_TRUE(world.Build(down, 30));
    ASSERT_EQ(map.speedCubeParent->transform().childCount(), 2u);
    const Vector3 o = map.roadParents[2]->transform().position();
    engine::Transform* left = map.speedCubeParent->transform().GetChild(1);
    ExpectNear(left->position(), o + Vector3(12.0f / 2 + 2, 0, -10 - 12.0f / 2), "-z strip");
    EXPECT_NEAR(left->eulerAngles().y, 90, 1e-3f);
}

TEST(LevelRoadBuilder, WallsOfBand11To20DropTheInnerWallInTheSecondHalf) {
    RoadTablesFixture tables;
    // Eight pieces that alternate between +x and -z turn seven times, so there are seven corner
    // blocks.
    std::vector<int> pieces;
    for (int i = 0; i < 8; ++i)
        pieces.push_back(tables.Piece(i % 2 == 0 ? 1 : 8, i % 2, 40));
    const int road = tables.Road({tables.Group(pieces)});
    TrackWorld world(15);
    ASSERT_TRUE(world.Build(road, 15));
    // Corners come before pieces 2 to 8; half = 4, so pieces 2 and 3 are in the first half.
    std::vector<bool> in, out;
    for (const auto& ref : world.map().roadObjs) {
        // rfind at position 0 is a prefix test, which takes both Connect(Clone) and
        // Connect_r(Clone) and leaves out pieces and the finish.
        if (ref->name().rfind("Connect", 0) != 0) continue;
        in.push_back(ref->transform().Find("IN")->gameObject().activeSelf());
        out.push_back(ref->transform().Find("OUT")->gameObject().activeSelf());
    }
    EXPECT_EQ(in, (std::vector<bool>{true, true, false, false, false, false, false}));
    EXPECT_EQ(out, std::vector<bool>(7, true));

    // With a failure counted, the same level keeps its inner walls in both halves.
    engine::PlayerPrefs::SetInt("FailCount", 1);
    ASSERT_TRUE(world.Build(road, 15));
    for (const auto& ref : world.map().roadObjs) {
        if (ref->name().rfind("Connect", 0) == 0) {
            EXPECT_TRUE(ref->transform().Find("IN")->gameObject().activeSelf());
        }
    }
    // The preference is global, so later tests would otherwise build with the failure still
    // counted.
    engine::PlayerPrefs::SetInt("FailCount", 0);
}

TEST(LevelRoadBuilder, MergesDrawnPiecesAndLeavesSolidsAndTheFinishDrawingThemselves) {
    ZigZag zig;
    TrackWorld world(1);
    game::MapCreater& map = world.map();
    ASSERT_TRUE(world.Build(zig.road, 1));
    auto& merged = *map.gameObject().GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(merged.mesh);
    EXPECT_GT(merged.mesh->vertexCount(), 0u);
    EXPECT_TRUE(map.gameObject().GetComponent<engine::MeshRenderer>()->enabled());
    for (auto* renderer : map.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        if (&renderer->gameObject() == &map.gameObject()) continue;
        // A box collider marks an object that keeps its own renderer on; the rest are in the
        // merged mesh and would be drawn twice if theirs stayed on.
        const bool selfDrawn =
            renderer->gameObject().GetComponent<engine::BoxCollider>() != nullptr;
        EXPECT_EQ(renderer->enabled(), selfDrawn) << renderer->gameObject().name();
    }
    // A second build replaces the merged mesh and the old road is gone at once.
    const auto first = merged.mesh;
    ASSERT_TRUE(world.Build(zig.road, 1));
    EXPECT_NE(merged.mesh, first);
    // Old groups still attached would make the child count larger than the list of new ones.
    EXPECT_EQ(map.transform().childCount(), map.roadParents.size());
}

TEST(LevelRoadBuilder, DestroyRoadsKeepsTheListsAndTheBuilderOffDestroysTheRoad) {
    ZigZag zig;
    TrackWorld world(1);
    game::MapCreater& map = world.map();
    ASSERT_TRUE(world.Build(zig.road, 1));
    const size_t corners = map.roadCornerList.size();
    const size_t points = map.safePoints.size();
    bool cleared = false;
    // The hook is global and captures a local by reference, so it is reset right after the one
    // call under test.
    game::track::Hud().clearHudMarkers = [&] { cleared = true; };
    map.DestroyRoads();
    game::track::Hud().clearHudMarkers = nullptr;
    EXPECT_TRUE(cleared);
    EXPECT_TRUE(map.roadObjs.empty());
    EXPECT_TRUE(map.roadParents.empty());
    EXPECT_EQ(map.transform().childCount(), 0u);
    // Corner records and revive points outlive the road objects, so they still describe the
    // destroyed road until another build changes them.
    EXPECT_EQ(map.roadCornerList.size(), corners);
    EXPECT_EQ(map.safePoints.size(), points);
    EXPECT_TRUE(map.speedCubeParent);

    ASSERT_TRUE(world.Build(zig.road, 1));
    // Switching the object off empties the list of groups at once, but the children are counted
    // only after RunDestroys has carried out the queued destroys.
    map.gameObject().SetActive(false);
    EXPECT_TRUE(map.roadParents.empty());
    EXPECT_FALSE(map.isCrown);
    world.scene().RunDestroys();
    EXPECT_EQ(map.transform().childCount(), 0u);
}

TEST(LevelRoadBuilder, LevelGuidesShowOnlyAtLevel2AndTheCarRootAfterATenthOfASecond) {
    ZigZag zig;
    TrackWorld world(2);
    game::MapCreater& map = world.map();
    engine::GameObject& guide = world.scene().CreateObject("Guide");
    engine::GameObject& car = world.scene().CreateObject("Car");
    car.SetActive(false);
    map.levelGuides = {&guide};
    map.carRoot = &car;
    ASSERT_TRUE(world.Build(zig.road, 2));
    EXPECT_TRUE(guide.activeSelf());
    // The level is read from the profile when the road is created, so changing it here and
    // creating the road again is enough to hide the guide.
    world.profile().currentLevelID = 3;
    ASSERT_TRUE(map.CreateRoad(zig.road));
    EXPECT_FALSE(guide.activeSelf());
    EXPECT_FALSE(car.activeSelf());
    world.Run(0.05);
    EXPECT_FALSE(car.activeSelf());
    world.Run(0.06);
    EXPECT_TRUE(car.activeSelf());
}

TEST(LevelRoadBuilder, TestModeShowsRoadAfterRoadTenSecondsEach) {
    ZigZag zig;
    TrackWorld world(1);
    game::MapCreater& map = world.map();
    int reloads = 0;
    // The scene calls its builder for a reload, so the counter shows reloads without making a new
    // map.
    world.scene().SetBuilder([&](engine::Scene&) { ++reloads; });
    map.AutioNext = true;
    map.RoadID = zig.road;
    // With -1 Start takes the road from RoadID. The value is static and outlives a scene, which
    // lets the next road number reach the map after a reload; it is put back at the end so that
    // other tests do not inherit it.
    game::MapCreater::_RoadID = -1;
    map.Start();  // the first frame, as after a scene load
    EXPECT_EQ(game::MapCreater::_RoadID, zig.road);
    EXPECT_FALSE(map.roadObjs.empty());
    world.Run(9.9);
    EXPECT_EQ(reloads, 0);
    world.Run(0.2);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(game::MapCreater::_RoadID, zig.road + 1);
    game::MapCreater::_RoadID = -1;
}

TEST(LevelRoadBuilder, BrokenRoadsAreReportedAndRefusedWithoutCrashing) {
    RoadTablesFixture tables;
    const int good = tables.Road({tables.Group({tables.Piece(1, 0, 50)})});
    const int empty = tables.Road({});
    const int noTemplateRow = tables.Road({tables.Group({tables.Piece(77, 0, 50)})});
    TrackWorld world(1);
    game::MapCreater& map = world.map();
    ASSERT_TRUE(world.Build(good, 1));
    const auto corners = map.roadCornerList.size();

    engine::LogCapture log;
    // An unknown id is refused with the old corner records left in place, yet HasPlayableRoad
    // turns false, so the lists alone do not tell whether there is a road to drive.
    EXPECT_FALSE(world.Build(4000, 1));
    EXPECT_TRUE(log.Contains("没有这条路:4000"));
    EXPECT_EQ(map.roadCornerList.size(), corners);  // the previous lists stay
    EXPECT_FALSE(map.HasPlayableRoad());

    log.Clear();
    EXPECT_FALSE(world.Build(empty, 1));
    EXPECT_TRUE(log.Contains("has no pieces"));
    EXPECT_TRUE(map.roadCornerList.empty());
    ASSERT_EQ(map.roadObjs.size(), 1u);  // the finish marker alone, at the origin
    // With no piece to take a width from, the marker's size factor is 0 in x and z.
    EXPECT_EQ(map.roadObjs[0]->transform().localScale(), Vector3(0, 1, 0));

    log.Clear();
    EXPECT_FALSE(world.Build(noTemplateRow, 1));
    EXPECT_TRUE(log.Contains("no template row for resId 77"));
    ASSERT_EQ(map.roadObjs.size(), 2u);
    ExpectNear(map._gridGroupObj->transform().position(), {50, 0, 0}, "the cursor still moved");

    ASSERT_TRUE(world.Build(good, 1));
    EXPECT_TRUE(map.HasPlayableRoad());
}

TEST(RoadGroups, ResolveInColumnOrderSkippingGapsAndMissingIds) {
    RoadTablesFixture tables;
    const int p7 = tables.Piece(1, 0, 10);
    const int g1 = tables.Group({p7, 0, 9999, p7});
    const int g2 = tables.Group({tables.Piece(55, 0, 10)});
    game::roadData road;
    road.block[0] = g1;
    road.block[2] = 9999;
    road.block[4] = g2;
    road.block[6] = g1;
    const auto groups = game::road::ResolveGroups(road);
    // Columns 0, 4 and 6 resolve, giving g1, g2, g1; unset columns and the unknown 9999 drop out
    // without leaving empty places.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], groups[2]);  // one row, used twice
    ASSERT_EQ(groups[0]->m_grids.size(), 2u);
    EXPECT_EQ(groups[0]->m_grids[0], groups[0]->m_grids[1]);
    ASSERT_EQ(groups[1]->m_grids.size(), 1u);
    // A piece whose template is unknown stays in the group with a null template, so code that
    // reads m_gridresData has to check it.
    EXPECT_EQ(groups[1]->m_grids[0]->m_gridresData, nullptr);
    EXPECT_TRUE(game::road::ResolveGroups(game::roadData{}).empty());
}

}  // namespace
}  // namespace game_test
