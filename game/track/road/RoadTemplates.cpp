#include "game/track/road/RoadTemplates.h"

#include <memory>

#include "engine/physics/Colliders.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/track/race/GuideTrigger.h"
#include "game/track/road/RoadArt.h"
#include "game/track/road/TrackMarkers.h"

namespace game::road {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using MeshPtr = std::shared_ptr<Mesh>;
namespace pal = road_art::palette;
using road_art::AddBlock;
using road_art::AddStripedBlock;

// Every template is drawn in native units: pieces, corner blocks and markers span x from 0
// towards +x and z from 0 towards -z, their top at y = 0, 12 units to a side (a corner block
// reaches 16 by 14 so that the next piece starts where the builder's cursor puts it).
constexpr float kSize = 12;
constexpr float kDepth = 1.5f;  // thickness of the road body
constexpr float kMark = 0.03f;  // markings sit this far above the road top
constexpr float kWallHeight = 1.2f;
// The grass verge beside the road, a little below its top, reaching this far out.
constexpr float kVerge = 8;
constexpr float kVergeTop = -0.06f;

// A slab of grass under and beside the footprint from (x0, z0) to (x1, z1); where the road lies
// on it, the road's body hides it.
void AddVerge(Mesh& m, float x0, float z0, float x1, float z1) {
    AddBlock(m, {x0, kVergeTop - 0.6f, z0}, {x1, kVergeTop, z1}, pal::kGrass, pal::kGrassSide);
}

// Builds a mesh once; every instance of a template shares it.
template <class Draw>
MeshPtr Cached(MeshPtr& slot, const Draw& draw) {
    if (!slot) {
        slot = std::make_shared<Mesh>();
        draw(*slot);
    }
    return slot;
}

void AddMesh(GameObject& object, MeshPtr mesh) {
    object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    object.AddComponent<engine::MeshRenderer>();
}

// A collider on `object`, which becomes a driving surface, spanning `min` to `max`.
void AddSurface(GameObject& object, const Vector3& min, const Vector3& max) {
    object.setLayer(kRoadLayer);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.setCenter((min + max) * 0.5f);
    box.setSize(max - min);
}

// The body of a straight piece with its shoulders, edge lines and a faint centre line, the
// markings running along x (alongX) or along z.
void DrawStraight(Mesh& m, bool alongX) {
    if (alongX) {
        AddVerge(m, 0, -kSize - kVerge, kSize, kVerge);
    } else {
        AddVerge(m, -kVerge, -kSize, kSize + kVerge, 0);
    }
    AddBlock(m, {0, -kDepth, -kSize}, {kSize, 0, 0}, pal::kRoadTop, pal::kRoadSide);
    // Bands across the road, from one edge (0) to the other (12).
    struct Band {
        float from, to;
        Color color;
    };
    const Band bands[] = {{0, 0.6f, pal::kShoulder},
                          {0.6f, 1.0f, pal::kWhite},
                          {5.85f, 6.15f, pal::kCentreLine},
                          {11.0f, 11.4f, pal::kWhite},
                          {11.4f, 12, pal::kShoulder}};
    for (const Band& b : bands) {
        if (alongX) {
            road_art::AddTopQuad(m, 0, -b.to, kSize, -b.from, kMark, b.color);
        } else {
            road_art::AddTopQuad(m, b.from, -kSize, b.to, 0, kMark, b.color);
        }
    }
}

MeshPtr StraightMesh(bool alongX) {
    static MeshPtr x, z;
    return Cached(alongX ? x : z, [alongX](Mesh& m) { DrawStraight(m, alongX); });
}

MeshPtr HinderMesh() {
    static MeshPtr mesh;
    return Cached(mesh, [](Mesh& m) {
        // Unit block, orange with a white band on top, centred on its collider.
        AddBlock(m, {-0.5f, 0, -0.5f}, {0.5f, 0.8f, 0.5f}, pal::kOrange, pal::kOrange);
        AddBlock(m, {-0.5f, 0.8f, -0.5f}, {0.5f, 1.0f, 0.5f}, pal::kWhite, pal::kWhite);
    });
}

// An obstacle of one unit along the road and 1.8 across, at `at` (its centre on the road).
void AddHinder(GameObject& root, const std::string& name, const Vector3& at, bool alongX) {
    GameObject& hinder = root.AddChild(name);
    hinder.transform().setLocalPosition(at);
    hinder.transform().setLocalScale(alongX ? Vector3(1, 1, 1.8f) : Vector3(1.8f, 1, 1));
    auto& box = hinder.AddComponent<engine::BoxCollider>();
    box.setCenter({0, 0.5f, 0});
    box.setSize({1, 1, 1});
    AddMesh(hinder, HinderMesh());
    hinder.AddComponent<Hinder>();
}

// A straight piece; `hinders` lists where obstacles stand across the road (0 = the left edge as
// seen driving, 12 = the right edge), each at `along` units into the piece.
void BuildStraight(GameObject& root, bool alongX,
                   const std::vector<std::pair<float, float>>& hinders) {
    // The root carries the collider and a child the look, so that the look can be merged.
    AddMesh(root.AddChild("Mesh"), StraightMesh(alongX));
    AddSurface(root, {0, -kDepth, -kSize}, {kSize, 0, 0});
    int n = 0;
    for (const auto& [along, across] : hinders) {
        // Driving along +x the left is +z (z = 0); along -z the left is +x (x = 12).
        const Vector3 at = alongX ? Vector3(along, 0, -across) : Vector3(kSize - across, 0, -along);
        AddHinder(root, "Hinder" + std::to_string(++n), at, alongX);
    }
}

// A corner block: the road surface, kerbs on its outer edges and at the inner corner, and
// the walls "OUT" and "IN". Turning onto -z the incoming road spans z 0..-12 from x = 0 and
// the outgoing one x 4..16 down to z = -14; turning onto +x the incoming road spans x 0..12
// from z = 0 and the outgoing one z -2..-14 from x = 16.
//
// A car that is late at the corner runs into the far part of "OUT" and rests there, pressed
// against it, until the button turns it. Its direction of travel then takes up to about 15
// units of road (and more in a boost) to come round, all the while pushing sideways into the
// wall, so that part goes on beside the next leg until the turn is over: a wall that ended
// with the block let the car slide over the leg's open edge. It stands a unit inside the
// leg's outer edge, on the shoulder, so that the car comes out of the turn with all four
// wheels on the road.
constexpr float kExitWall = 16;  // how far the far wall runs on beside the next leg
constexpr float kWallInset = 1;  // how far inside the next leg's outer edge it stands

struct CornerShape {
    Vector3 surfaceA0, surfaceA1, surfaceB0, surfaceB1;
    struct Strip {
        Vector3 min, max;
        int axis, count;
    };
    std::vector<Strip> kerbs;
    Strip outA, outB, inA, inB;
};

// Built once: every corner block of a kind reads the same shape.
const CornerShape& OntoZ() {
    const float h = kWallHeight;
    const float face = 16 - kWallInset;  // the far wall's inner face
    static const CornerShape shape{{0, -kDepth, -12},
                                   {16, 0, 0},
                                   {4, -kDepth, -14},
                                   {16, 0, -12},
                                   {{{0, -0.05f, -0.8f}, {face, kMark, 0}, 0, 8},
                                    {{face - 0.8f, -0.05f, -14}, {face, kMark, -0.8f}, 2, 7},
                                    {{0, -0.05f, -12}, {4, kMark, -11.2f}, 0, 2},
                                    {{4, -0.05f, -14}, {4.8f, kMark, -12}, 2, 1}},
                                   {{0, 0, 0}, {face, h, 0.6f}, 0, 8},
                                   {{face, 0, -14 - kExitWall}, {16, h, 0.6f}, 2, 15},
                                   {{0, 0, -12.6f}, {4, h, -12}, 0, 2},
                                   {{3.4f, 0, -14}, {4, h, -12.6f}, 2, 1}};
    return shape;
}

const CornerShape& OntoX() {
    const float h = kWallHeight;
    const float face = -14 + kWallInset;  // the far wall's inner face
    static const CornerShape shape{{0, -kDepth, -14},
                                   {12, 0, 0},
                                   {12, -kDepth, -14},
                                   {16, 0, -2},
                                   {{{0, -0.05f, face}, {0.8f, kMark, 0}, 2, 7},
                                    {{0.8f, -0.05f, face}, {16, kMark, face + 0.8f}, 0, 8},
                                    {{11.2f, -0.05f, -2}, {12, kMark, 0}, 2, 1},
                                    {{12, -0.05f, -2.8f}, {16, kMark, -2}, 0, 2}},
                                   {{-0.6f, 0, face}, {0, h, 0}, 2, 7},
                                   {{-0.6f, 0, -14}, {16 + kExitWall, h, face}, 0, 15},
                                   {{12, 0, -2}, {12.6f, h, 0}, 2, 1},
                                   {{12.6f, 0, -2}, {16, h, -1.4f}, 0, 2}};
    return shape;
}

MeshPtr CornerMesh(bool ontoZ) {
    static MeshPtr z, x;
    return Cached(ontoZ ? z : x, [ontoZ](Mesh& m) {
        const CornerShape& s = ontoZ ? OntoZ() : OntoX();
        AddVerge(m, -kVerge, -14 - kVerge, 16 + kVerge, kVerge);
        AddBlock(m, s.surfaceA0, s.surfaceA1, pal::kRoadTop, pal::kRoadSide);
        AddBlock(m, s.surfaceB0, s.surfaceB1, pal::kRoadTop, pal::kRoadSide);
        for (const CornerShape::Strip& k : s.kerbs)
            road_art::AddStripedQuad(m, k.min, k.max, k.axis, k.count, pal::kRed, pal::kWhite);
    });
}

// A wall of two striped parts, with a collider each; the meshes are shared by every block of
// a kind.
void AddWall(GameObject& root, const char* name, const CornerShape::Strip& a,
             const CornerShape::Strip& b, MeshPtr& mesh) {
    GameObject& wall = root.AddChild(name);
    for (const CornerShape::Strip* part : {&a, &b}) {
        auto& box = wall.AddComponent<engine::BoxCollider>();
        box.setCenter((part->min + part->max) * 0.5f);
        box.setSize(part->max - part->min);
    }
    AddMesh(wall, Cached(mesh, [&](Mesh& m) {
                for (const CornerShape::Strip* part : {&a, &b})
                    AddStripedBlock(m, part->min, part->max, part->axis, part->count, pal::kRed,
                                    pal::kWhite);
            }));
}

void BuildCorner(GameObject& root, bool ontoZ) {
    static MeshPtr walls[2][2];
    MeshPtr* mine = walls[ontoZ ? 0 : 1];
    const CornerShape& s = ontoZ ? OntoZ() : OntoX();
    AddMesh(root.AddChild("Mesh"), CornerMesh(ontoZ));
    AddSurface(root, s.surfaceA0, s.surfaceA1);
    AddSurface(root, s.surfaceB0, s.surfaceB1);
    AddWall(root, "OUT", s.outA, s.outB, mine[0]);
    AddWall(root, "IN", s.inA, s.inB, mine[1]);
}

MeshPtr FinishMesh() {
    static MeshPtr mesh;
    return Cached(mesh, [](Mesh& m) {
        AddBlock(m, {0, -kDepth, -kSize}, {kSize, 0, 0}, pal::kWhite, pal::kRoadSide);
        // A checkered band along both edges a car can enter by (x = 0 after a run along +x,
        // z = 0 after a run along -z), two rows of squares.
        const float cell = 0.75f;
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < 16; ++i) {
                const Color c = (i + row) % 2 == 0 ? pal::kDark : pal::kWhite;
                const float a = static_cast<float>(i) * cell;
                const float r = static_cast<float>(row) * cell;
                road_art::AddTopQuad(m, r, -a - cell, r + cell, -a, kMark, c);
                road_art::AddTopQuad(m, a, -r - cell, a + cell, -r, kMark, c);
            }
        }
    });
}

MeshPtr SpeedStripMesh(float acrossFrom, float acrossTo) {
    auto mesh = std::make_shared<Mesh>();
    AddBlock(*mesh, {0, 0, acrossFrom}, {6, 2 * kMark, acrossTo}, pal::kStripPlate);
    // Three chevrons pointing along +x.
    const float centre = (acrossFrom + acrossTo) * 0.5f;
    std::shared_ptr<Mesh> bar = Mesh::Box({0.5f, 0.02f, 3.2f}, pal::kYellow);
    for (int i = 0; i < 3; ++i) {
        const float x = 1.2f + 1.7f * static_cast<float>(i);
        road_art::AddShape(*mesh, *bar, {x, 3 * kMark, centre + 1.2f}, -40);
        road_art::AddShape(*mesh, *bar, {x, 3 * kMark, centre - 1.2f}, 40);
    }
    return mesh;
}

void BuildSpeedStrip(GameObject& root, MeshPtr& mesh, float acrossFrom, float acrossTo) {
    if (!mesh) mesh = SpeedStripMesh(acrossFrom, acrossTo);
    AddMesh(root, mesh);
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setCenter({3, 1, (acrossFrom + acrossTo) * 0.5f});
    box.setSize({6, 2, acrossTo - acrossFrom});
}

MeshPtr TreeMesh(int kind) {
    static MeshPtr meshes[3];
    return Cached(meshes[kind], [kind](Mesh& m) {
        const Color greens[] = {Color::FromHex(0x2D6A4F), Color::FromHex(0x40916C),
                                Color::FromHex(0x74A857)};
        road_art::AddShape(m, *Mesh::Cylinder(0.25f, 1.4f, 8, pal::kTrunk), {0, 0.7f, 0});
        if (kind == 0) {
            road_art::AddShape(m, *Mesh::Cone(1.4f, 3.2f, 10, greens[0]), {0, 2.8f, 0});
        } else if (kind == 1) {
            road_art::AddShape(m, *Mesh::Cone(1.6f, 2.6f, 10, greens[1]), {0, 2.3f, 0});
            road_art::AddShape(m, *Mesh::Cone(1.1f, 2.2f, 10, greens[1]), {0, 3.6f, 0});
        } else {
            road_art::AddShape(m, *Mesh::Cone(1.9f, 2.4f, 10, greens[2]), {0, 2.2f, 0});
        }
    });
}

struct PieceTemplate {
    const char* name;
    bool alongX;
    std::vector<std::pair<float, float>> hinders;  // (along, across) in native units
};

const std::vector<PieceTemplate>& PieceTemplates() {
    // Obstacles stand a quarter in from an edge, so the middle of the road stays clear.
    static const std::vector<PieceTemplate> pieces = {
        {"Road_X", true, {}},
        {"Road_Z", false, {}},
        {"RoadHinderL_X", true, {{6, 2.6f}}},
        {"RoadHinderL_Z", false, {{6, 2.6f}}},
        {"RoadHinderR_X", true, {{6, 9.4f}}},
        {"RoadHinderR_Z", false, {{6, 9.4f}}},
        {"RoadHinder2_X", true, {{3, 2.6f}, {9, 9.4f}}},
        {"RoadHinder2_Z", false, {{3, 9.4f}, {9, 2.6f}}},
    };
    return pieces;
}

}  // namespace

std::vector<std::string> LevelRoadTemplatePaths() {
    std::vector<std::string> paths;
    for (const PieceTemplate& piece : PieceTemplates())
        paths.push_back(std::string("Road/") + piece.name);
    for (const char* name : {"Connect", "Connect_r", "EndPoint"})
        paths.push_back(std::string("Road/") + name);
    return paths;
}

std::vector<std::string> TreeTemplatePaths() {
    return {"Road/Trees/Tree01", "Road/Trees/Tree02", "Road/Trees/Tree03"};
}

void RegisterRoadTemplates() {
    engine::LayerMask::SetLayerName(kRoadLayer, kRoadLayerName);
    for (const PieceTemplate& piece : PieceTemplates()) {
        engine::Templates::Register(std::string("Road/") + piece.name, [piece](GameObject& root) {
            BuildStraight(root, piece.alongX, piece.hinders);
        });
    }
    engine::Templates::Register("Road/Connect", [](GameObject& root) { BuildCorner(root, true); });
    engine::Templates::Register("Road/Connect_r",
                                [](GameObject& root) { BuildCorner(root, false); });
    engine::Templates::Register("Road/EndPoint", [](GameObject& root) {
        root.setLayer(kRoadLayer);
        root.AddComponent<EndPoint>();
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.setCenter({kSize / 2, -kDepth / 2, -kSize / 2});
        box.setSize({kSize, kDepth, kSize});
        AddMesh(root, FinishMesh());
    });
    engine::Templates::Register(kSegmentEndPath, [](GameObject& root) {
        root.AddComponent<EndPoint>();
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        box.setCenter({kSize / 2, 2, -kSize / 2});
        box.setSize({kSize, 4, kSize});
    });
    engine::Templates::Register(kJointPath, [](GameObject& root) {
        static MeshPtr mesh;
        AddMesh(root.AddChild("Mesh"), Cached(mesh, [](Mesh& m) {
                    AddBlock(m, {0, -kDepth, -kSize}, {kSize, 0, 0}, pal::kRoadTop, pal::kRoadSide);
                }));
        AddSurface(root, {0, -kDepth, -kSize}, {kSize, 0, 0});
    });
    // The strips' origins lie 2 below the centre line of a run along +x, and 4 left of the
    // centre line of a run along -z (in its own frame, turned a quarter), so each strip is
    // drawn where it covers the middle of its road.
    engine::Templates::Register(kSpeedStripPath, [](GameObject& root) {
        static MeshPtr mesh;
        BuildSpeedStrip(root, mesh, -4, 4);
    });
    engine::Templates::Register(kSpeedStripLeftPath, [](GameObject& root) {
        static MeshPtr mesh;
        BuildSpeedStrip(root, mesh, -2, 6);
    });
    engine::Templates::Register(kKillPlanePath, [](GameObject& root) {
        root.AddComponent<PlaneEnd>();
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.setSize({200000, 2, 200000});
    });
    const std::vector<std::string> trees = TreeTemplatePaths();
    for (int kind = 0; kind < 3; ++kind) {
        engine::Templates::Register(trees[static_cast<size_t>(kind)],
                                    [kind](GameObject& root) { AddMesh(root, TreeMesh(kind)); });
    }
    engine::Templates::Register(kGuideTriggerPath, [](GameObject& root) {
        root.AddComponent<GuideTrigger>();
        auto& box = root.AddComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        box.setCenter({0, 2, 0});
        box.setSize({2, 4, 2});
    });
}

}  // namespace game::road
