/*
 * Covers what gives the track its look: roadside trees, the segments they are planted along, the
 * colour scheme and the fog. Trees and schemes are drawn at random, so those tests seed the
 * generator and compare whole sequences or the set of values reached. The fog tests compare the
 * global render settings after an ordinary step with those after a forced push. Render settings
 * are shared by the whole process, which is why the fog tests reset them before they begin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/RenderSettings.h"
#include "game/track/road/BuildCreater.h"
#include "game/track/road/RoadTemplates.h"
#include "game/track/scene/Fog.h"
#include "game/track/scene/MusicEff.h"
#include "game/track/scene/RoadsideDresser.h"
#include "tests/game/track/TrackWorld.h"

namespace game_test {
namespace {

using engine::Vector3;

TEST(Trees, StandEveryTreedisFromTheSegmentStartAndStopShortOfItsEnd) {
    engine::Scene scene;
    scene.MakeCurrent();
    game::road::RegisterRoadTemplates();
    auto& trees = scene.CreateObject("BuildCreater").AddComponent<game::BuildCreater>();
    trees.treedis = 10;
    trees.Trees = game::road::TreeTemplatePaths();
    // The length 35.9 holds three whole spacings of 10, which gives trees at x = 3, 13 and 23. A
    // fourth at 33 would still lie inside the segment but is not planted.
    trees.AddPointLeftDir0({3.0f, 0, 2}, {38.9f, 0, 2});
    ASSERT_EQ(trees.PointList.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(trees.PointList[i]->transform().position(), Vector3(3 + 10 * i, 0, 2));
    // Along -z the count comes from start z - end z; an end above the start plants nothing.
    trees.AddPointRightDir1({0, 0, -5}, {0, 0, -26});
    // From -5 down to -26 is 21, so two trees are added, at z = -5 and z = -15.
    ASSERT_EQ(trees.PointList.size(), 5u);
    EXPECT_EQ(trees.PointList[4]->transform().position(), Vector3(0, 0, -15));
    // Here start minus end is -25, and a negative count must leave the list as it is.
    trees.AddPointLeftDir1({0, 0, -5}, {0, 0, 20});
    EXPECT_EQ(trees.PointList.size(), 5u);

    // The choice of template follows the seed.
    auto kinds = [&] {
        std::vector<std::string> names;
        for (const auto& tree : trees.PointList)
            names.push_back(tree->name());
        return names;
    };
    trees.ClearAll();
    trees.Reseed(7);
    // Twenty trees, enough with this seed for all three templates to turn up.
    trees.AddPointLeftDir0({0, 0, 0}, {200, 0, 0});
    const auto first = kinds();
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
    trees.ClearAll();
    EXPECT_TRUE(trees.PointList.empty());
    trees.ClearAll();  // a second clear does nothing
    // Seeding again restarts the sequence; without it the second row would carry on from where the
    // first one stopped.
    trees.Reseed(7);
    trees.AddPointLeftDir0({0, 0, 0}, {200, 0, 0});
    EXPECT_EQ(kinds(), first);
}

// Three corners make three legs, each cut into a left and a right segment in that order, so even
// indices are left. The corners zigzag: along +x, down -z, then along +x again to the finish.
TEST(Roadside, SegmentsRunAlongXThenAlongZByPositionAndEndByTheLastDirection) {
    std::vector<game::RoadCorner> corners(3);
    corners[0].insidePoint = {0, 0, 0};
    corners[0].outsidePoint = {0, 0, -10};
    corners[1].insidePoint = {50, 0, -10};
    corners[1].outsidePoint = {60, 0, 0};
    corners[2].insidePoint = {60, 0, -60};
    corners[2].outsidePoint = {50, 0, -70};
    const Vector3 end(120, 0, -62);
    // The last argument is the final direction, 0 for +x, which decides how the leg after the last
    // corner ends.
    const auto segments = game::road::CutRoadside(corners, end, 0);
    ASSERT_EQ(segments.size(), 6u);
    const bool alongX[] = {true, true, false, false, true, true};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(segments[i].alongX, alongX[i]) << i;
        EXPECT_EQ(segments[i].left, i % 2 == 0) << i;
    }
    EXPECT_EQ(segments[0].start, Vector3(0, 0, 5));
    // The left side runs 5 outside the road: corner 1 has its outside point at (60, 0, 0), which
    // moves to x = 65 and z = 5.
    EXPECT_EQ(segments[0].end, Vector3(65, 0, 5));
    // The right side of the second leg starts from the inside point (50, 0, -10), moved by 6 on
    // both axes.
    EXPECT_EQ(segments[3].start, Vector3(44, 0, -16));
    EXPECT_EQ(segments[5].end, end);
    EXPECT_TRUE(game::road::CutRoadside({}, end, 0).empty());
}

TEST(SceneColours, AMissingSchemeLogsAndDrawsAPairFromTheLists) {
    RoadTablesFixture tables;  // schemes 1 to 3
    TrackWorld world;
    game::ColorHelper& colors = world.colors();
    ASSERT_EQ(colors.camColor.size(), 3u);
    // A fixed seed makes the forty draws repeatable, so the check that every pair was reached
    // cannot fail by chance.
    engine::Random::Shared().Seed(3);
    std::set<size_t> drawn;
    for (int i = 0; i < 40; ++i) {
        // A new capture for each round, so the message found belongs to this load and not to an
        // earlier one.
        engine::LogCapture log;
        colors.LoadEnvironment(99);
        EXPECT_TRUE(log.Contains("没有该场景方案"));
        EXPECT_EQ(colors.m_scenecolorData, nullptr);
        const engine::Color sky = world.track().camera->backgroundColor;
        size_t a = 0;
        // Finds which entry was drawn by looking up the sky colour. The road must then use the
        // same index, which shows that the two colours are drawn as a pair and not separately.
        while (a < colors.camColor.size() && !(colors.camColor[a] == sky))
            ++a;
        // A sky colour that is in no entry leaves a at the list's size; stopping here keeps the
        // next lookup in range.
        ASSERT_LT(a, colors.camColor.size());
        EXPECT_EQ(world.track().roadMaterial->color(), colors.roadColor[a]);
        drawn.insert(a);
    }
    EXPECT_EQ(drawn, (std::set<size_t>{0, 1, 2}));

    // A scheme of the table colours the sky and the fog and tints the road by its look.
    engine::LogCapture log;
    colors.ChangeEnvironment(2);
    EXPECT_FALSE(log.Contains("没有该场景方案"));
    EXPECT_EQ(colors.m_scenecolorData->id, 2);
    const engine::Color sky{20 / 255.0f, 0, 0, 1};
    EXPECT_EQ(world.track().camera->backgroundColor, sky);
    EXPECT_EQ(world.track().fog->linearFogColor, sky);
    EXPECT_EQ(world.track().roadMaterial->color(), (engine::Color{1, 1, 1, 1}));
}

// The fog's step leaves a push out while nothing it reads or wrote has changed; after any
// change, by its own settings or by another writer of the render settings, the next step
// leaves them as a push would.
TEST(FogEffect, EveryStepLeavesTheRenderSettingsAsAPushWould) {
    engine::RenderSettings::Reset();
    engine::Scene scene;
    scene.MakeCurrent();
    auto& fog = scene.CreateObject("Fog").AddComponent<game::Fog>();
    engine::RenderSettings& rs = engine::RenderSettings::Get();
    // Snapshot of what the fog writes: the global colours, vectors, keywords and distances,
    // together with the two vectors it keeps on itself. The defaulted comparison is exact, so even
    // a small difference in a float shows up.
    struct Seen {
        engine::Color linear, exp, height;
        engine::Vector4 params, heightParams, fogParams, fogHeightParams;
        bool keywords[4];
        float start, end, density;
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&] {
        return Seen{
            rs.GetGlobalColor("linearFogColor"),
            rs.GetGlobalColor("expFogColor"),
            rs.GetGlobalColor("heightFogColor"),
            rs.GetGlobalVector("custom_FogParams"),
            rs.GetGlobalVector("custom_HeightFogParams"),
            fog.hostkit_FogParams,
            fog.hostkit_HeightFogParams,
            {rs.IsKeywordEnabled("CUSTOM_FOG_LINEAR"), rs.IsKeywordEnabled("CUSTOM_FOG_EXP"),
             rs.IsKeywordEnabled("CUSTOM_FOG_EXP2"), rs.IsKeywordEnabled("CUSTOM_FOG_HEIGHT")},
            rs.fogStartDistance,
            rs.fogEndDistance,
            rs.fogDensity};
    };
    auto expectAsPushed = [&](const std::string& what) {
        // The snapshot has to be taken before ForceUpdate, which overwrites the very values being
        // compared. The push also leaves everything up to date, so the next change starts from a
        // settled state.
        const Seen stepped = seen();
        fog.ForceUpdate();
        EXPECT_TRUE(stepped == seen()) << what;
    };
    fog.fogHeightEnd = 80;  // finite height parameters
    fog.Update();
    EXPECT_TRUE(rs.IsKeywordEnabled("CUSTOM_FOG_LINEAR"));
    expectAsPushed("first step");
    const engine::Color red{1, 0, 0, 1};
    // The first entries change the fog's own settings, the next two overwrite the vectors it
    // computed, and the rest act on the render settings behind its back. Changes are not undone,
    // so each one is applied on top of those before it.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"fog end", [&] { fog.fogEnd = 300; }},
        {"fog density", [&] { fog.fogDensity = 0.25f; }},
        {"height start", [&] { fog.fogHeightStart = 10; }},
        {"colour", [&] { fog.heightFogColor = red; }},
        {"keyword switch", [&] { fog.enableExp2Fog = true; }},
        {"vector written over", [&] { fog.hostkit_FogParams = {}; }},
        {"height vector's own part", [&] { fog.hostkit_HeightFogParams.x = 3; }},
        {"distance written by another", [&] { rs.fogEndDistance = 5; }},
        {"colour written by another", [&] { rs.SetGlobalColor("linearFogColor", red); }},
        {"vector written by another", [&] { rs.SetGlobalVector("custom_FogParams", {}); }},
        {"keyword switched off by another", [&] { rs.DisableKeyword("CUSTOM_FOG_LINEAR"); }},
        {"keyword switched on by another", [&] { rs.EnableKeyword("CUSTOM_FOG_EXP"); }},
        {"render settings reset", [] { engine::RenderSettings::Reset(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        fog.Update();
        expectAsPushed(what);
        // Nothing changed since: the step writes nothing.
        const uint64_t writes = engine::RenderSettings::globalWrites();
        // Guards the saving itself: a step that pushed every time would pass the comparison above
        // but would raise this counter.
        fog.Update();
        EXPECT_EQ(engine::RenderSettings::globalWrites(), writes) << what;
    }
}

TEST(FogEffect, PushesItsSettingsEveryFrame) {
    engine::RenderSettings::Reset();
    engine::Scene scene;
    scene.MakeCurrent();
    auto& fog = scene.CreateObject("Fog").AddComponent<game::Fog>();
    fog.ForceUpdate();
    const engine::Vector4 v = fog.hostkit_FogParams;
    // With start -50 and end 1000 the range is 1050. The last two parts are -1 / range and end /
    // range, so distance * z + w gives 1 at the start and 0 at the end.
    EXPECT_EQ(v, engine::Vector4(0, 0, -1.0f / 1050, 1000.0f / 1050));
    const engine::RenderSettings& rs = engine::RenderSettings::Get();
    EXPECT_EQ(rs.GetGlobalVector("custom_FogParams"), v);
    EXPECT_EQ(rs.fogStartDistance, -50);
    EXPECT_TRUE(rs.IsKeywordEnabled("CUSTOM_FOG_LINEAR"));
    EXPECT_FALSE(rs.IsKeywordEnabled("CUSTOM_FOG_EXP"));
    EXPECT_EQ(rs.GetGlobalColor("linearFogColor"), fog.linearFogColor);
    // Equal height start and end (the defaults) pass infinities on as they are.
    EXPECT_EQ(fog.hostkit_HeightFogParams.z, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(fog.hostkit_HeightFogParams.w, std::numeric_limits<float>::infinity());

    fog.enableHeightFog = true;
    fog.fogEnd = 300;
    // Gathers the changed settings into varData before cloning, so that the copy can be compared
    // both by its bag and by its fields.
    fog.SetVarData();
    auto& other = scene.CreateObject("Other").AddComponent<game::Fog>();
    fog.Clone(other);
    EXPECT_EQ(other.varData, fog.varData);
    EXPECT_TRUE(other.enableHeightFog);
    EXPECT_EQ(other.fogEnd, 300);
    // The clone's defaults take the copied values too: the end follows the change to 300, while
    // the start keeps -50.
    EXPECT_EQ(other.defaultFogEnd, 300);
    EXPECT_EQ(other.defaultFogStart, -50);

    game::Fog blank;
    // Loading overwrites the constructed values even when the bag holds nothing: linear fog goes
    // from on to off, the colour becomes opaque black and the end drops to 0.
    blank.LoadParams();  // an empty bag
    EXPECT_FALSE(blank.enableLinearFog);
    EXPECT_EQ(blank.linearFogColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(blank.fogEnd, 0);
    // Leaves no fog values behind for tests that run later in the same process.
    engine::RenderSettings::Reset();
}

}  // namespace
}  // namespace game_test
