#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/cake/CakeLevel.h"
#include "game/cake/CakeMeshes.h"
#include "game/cake/CakeSurface.h"

namespace game::cake {
namespace {

const engine::Color kNone{0, 0, 0, 0};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

TEST(GoalPaint, LaterRegionWinsAndOutsideStaysUncoloured) {
    std::vector<engine::Vector3> v{{-1, 0, 0}, {0.5f, 0, 0}, {2, 0, 0}, {9, 0, 0}};
    GoalPattern p{{RegionBox{{-2, -1, -1}, {1, 1, 1}}, RegionBox{{0, -1, -1}, {3, 1, 1}}}};
    std::vector<engine::Color> c = PaintGoal(v, {}, p, {kRed, kBlue});
    EXPECT_EQ(c[0], kRed);
    EXPECT_EQ(c[1], kBlue);  // in both: the second region's colour
    EXPECT_EQ(c[2], kBlue);
    EXPECT_EQ(c[3], kNone);  // outside every region
}

TEST(GoalPaint, RegionsTurnAndMoveWithTheCake) {
    // The regions belong to the goal cake: however it stands, they colour the same vertices.
    Placement turned{engine::math::AngleAxis(180, engine::math::kUp), {4, 0, 0}};
    GoalPattern p{{RegionBox{{0, -1, -1}, {3, 1, 1}}}};
    std::vector<engine::Color> c = PaintGoal({{-1, 0, 0}, {1, 0, 0}}, turned, p, {kRed});
    EXPECT_EQ(c[0], kNone);
    EXPECT_EQ(c[1], kRed);
}

// A pattern under a turned and moved goal cake colours its mesh region by region, the later
// region over the earlier; the mesh shows uncoloured vertices in cream, the match keeps them
// uncoloured.
TEST(GoalPaint, RegionByRegionOnTheGoalMesh) {
    engine::Scene scene;
    engine::GameObject& goal = scene.CreateObject("GoalCake");
    goal.transform().setPosition({4, 0, 0});
    goal.transform().setRotation(engine::math::AngleAxis(180, engine::math::kUp));
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-1, 0, 0}, {-2, 0, 0}, {1, 0, 0}};
    goal.AddComponent<engine::MeshFilter>().mesh = mesh;
    ColorTrigger& trigger = goal.AddChild("ColorTrigger").AddComponent<ColorTrigger>();

    // The boxes are in the goal cake's space, as the vertices are.
    trigger.SetRegionColor(RegionBox{{-3, -1, -1}, {0, 1, 1}}, kRed);      // vertices 0 and 1
    trigger.SetRegionColor(RegionBox{{-1.5f, -1, -1}, {0, 1, 1}}, kBlue);  // vertex 0 again
    const std::vector<engine::Color> want{kBlue, kRed, kNone};
    EXPECT_EQ(trigger.vertexColors(), want);
    const std::shared_ptr<engine::Mesh>& shown =
        goal.GetComponent<engine::MeshFilter>()->mesh;  // the trigger's own copy
    ASSERT_EQ(shown->colors.size(), 3u);
    EXPECT_EQ(shown->colors[0], kBlue);
    EXPECT_EQ(shown->colors[1], kRed);
    EXPECT_EQ(shown->colors[2].a, 1.0f);
    scene.Unload();
}

TEST(Match, UncolouredGoalVertexMatchesOnlyAnUncolouredPlayerVertex) {
    std::vector<engine::Color> goal{kRed, kNone};
    EXPECT_FLOAT_EQ(MatchShare({kRed, kNone}, goal), 1.0f);
    EXPECT_FLOAT_EQ(MatchShare({kRed, kBlue}, goal), 0.5f);
    // The default cake colour covers every vertex before the blobs.
    EXPECT_FLOAT_EQ(MatchShare({kRed, engine::Color{1, 1, 1, 1}}, goal), 0.5f);
    EXPECT_TRUE(SameColor(kRed, engine::Color{1, 0, 0, 1.000001f}));
    EXPECT_FALSE(SameColor(kRed, engine::Color{1, 0, 0, 0.999f}));
}

TEST(Shell, PushedOutByOneThenSmoothedUntilTheFillReachesItsGoal) {
    auto mesh = BuildCakeMesh("round");
    CakeShell shell(mesh->vertices, {0, 0, 0});
    EXPECT_NEAR(shell.MeanOffset(), 1.0f, 1e-3f);
    EXPECT_LT(shell.Fill(), 0);
    // Strokes that reach the whole cake: each takes a fifth of the rest of the offset. The
    // fill passes 0.9 exactly when the mean falls to 0.029.
    int strokes = 0;
    while (!shell.Done() && strokes < 100) {
        shell.Smooth({0, 0.5f, 0}, 10, mesh->vertices, {});
        ++strokes;
    }
    EXPECT_LE(shell.MeanOffset(), 0.029f + 1e-6f);
    const float mean = std::pow(0.8f, static_cast<float>(strokes));
    EXPECT_GT(std::pow(0.8f, static_cast<float>(strokes - 1)), 0.029f * 0.999f);
    EXPECT_NEAR(shell.MeanOffset(), mean, 1e-3f);
}

TEST(Shell, VertexAtTheCentreCannotStallTheLevel) {
    CakeShell shell({{0, 0, 0}, {1, 0, 0}}, {0, 0, 0});
    EXPECT_EQ(shell.vertices()[0], (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(shell.vertices()[1], (engine::Vector3{2, 0, 0}));
    for (int i = 0; i < 40; ++i)
        shell.Smooth({1, 0, 0}, 2, shell.rest(), {});
    EXPECT_TRUE(std::isfinite(shell.Fill()));
    EXPECT_TRUE(shell.Done());
}

TEST(Shell, DrawnCoatStaysWithinItsThicknessOfTheCakeAndSmoothsFlat) {
    for (const char* shape : {"round", "tall", "tiered", "wide", "dome"}) {
        SCOPED_TRACE(shape);
        auto mesh = BuildCakeMesh(shape);
        CakeShell shell(mesh->vertices, {0, 0, 0});
        auto farthest = [&] {
            float most = 0;
            std::vector<engine::Vector3> drawn = shell.Surface();
            for (size_t i = 0; i < drawn.size(); ++i)
                most = std::max(most, glm::distance(drawn[i], shell.rest()[i]));
            return most;
        };
        // Fully rough: a coat, not a shell as far out as the cake is wide.
        EXPECT_LE(farthest(), CakeShell::kCoat + 1e-5f);
        EXPECT_GT(farthest(), CakeShell::kCoat * 0.5f);
        shell.Smooth({0.5f, 0.2f, 0}, 0.4f, mesh->vertices, {});  // one side only
        EXPECT_LE(farthest(), CakeShell::kCoat + 1e-5f);
        for (int i = 0; i < 60; ++i)
            shell.Smooth({0, 0.3f, 0}, 10, mesh->vertices, {});
        EXPECT_LT(farthest(), 1e-5f);
    }
}

// The rough coat's lumps on the round cake's flat top: they vary along a line from the top's
// centre as much as around it, so they lie as blobs, not as creases running in spokes from
// the centre.
TEST(Shell, LumpsOnAFlatTopMakeNoSpokes) {
    auto mesh = BuildCakeMesh("round");
    CakeShell shell(mesh->vertices, {0, 0.2f, 0});
    const std::vector<engine::Vector3> drawn = shell.Surface();
    // The coat's thickness by ring (from the rim inwards) and by segment round the axis.
    std::map<int, std::map<int, float>> coat;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const engine::Vector3& r = shell.rest()[i];
        const float fromAxis = std::hypot(r.x, r.z);
        if (std::abs(r.y - 0.4f) > 1e-4f || fromAxis < 0.2f) continue;
        const int ring = static_cast<int>(std::lround(fromAxis / 0.05f));
        const int segment =
            static_cast<int>(std::lround(std::atan2(r.z, r.x) / (2 * 3.14159265f / 64)));
        coat[segment][ring] = glm::distance(drawn[i], r);
    }
    ASSERT_GE(coat.size(), 60u);
    auto spread = [](const std::vector<float>& v) {
        float lo = v.front(), hi = v.front();
        for (float x : v)
            lo = std::min(lo, x), hi = std::max(hi, x);
        return hi - lo;
    };
    float alongSpokes = 0, aroundRings = 0;
    for (auto& [segment, rings] : coat) {
        std::vector<float> line;
        for (auto& [ring, thickness] : rings)
            line.push_back(thickness);
        alongSpokes += spread(line);
    }
    for (int ring : {5, 7, 9, 11}) {
        std::vector<float> round;
        for (auto& [segment, rings] : coat)
            round.push_back(rings.at(ring));
        aroundRings += spread(round);
    }
    alongSpokes /= static_cast<float>(coat.size());
    aroundRings /= 4;
    EXPECT_GT(aroundRings, CakeShell::kCoat * 0.2f);
    EXPECT_GT(alongSpokes, aroundRings * 0.4f) << "the lumps run in spokes from the centre";
}

TEST(Shell, StrokeMovesOnlyVerticesWithinItsReach) {
    CakeShell shell({{1, 0, 0}, {-1, 0, 0}}, {0, 0, 0});
    shell.Smooth({1, 0, 0}, 0.5f, shell.rest(), {});
    EXPECT_NEAR(shell.vertices()[0].x, 1.8f, 1e-5f);
    EXPECT_NEAR(shell.vertices()[1].x, -2.0f, 1e-5f);
    shell.ColorNear(kRed, {-1, 0, 0}, 0.15f, {});
    EXPECT_EQ(shell.colors()[0], kNone);
    EXPECT_EQ(shell.colors()[1], kRed);
}

}  // namespace
}  // namespace game::cake
