#include "game/racing/car/CarModels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/physics/Colliders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/grid/GridPictures.h"
#include "game/racing/car/CarWheel.h"
#include "game/racing/car/ProfileMesh.h"

namespace game::car_models {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

Color Shade(const Color& c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

// A child showing `mesh`, at `position`.
GameObject& Part(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                 const Vector3& position) {
    GameObject& o = parent.AddChild(name);
    o.transform().setLocalPosition(position);
    o.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>();
    return o;
}

GameObject& Block(GameObject& parent, const char* name, const Vector3& size, const Color& color,
                  const Vector3& position) {
    return Part(parent, name, Mesh::Box(size, color), position);
}

void Wheel(GameObject& model, const char* name, const Vector3& at, float radius, float width,
           const Color& rim, const std::shared_ptr<engine::math::EulerMemo>& turn) {
    GameObject& wheel = model.AddChild(name);
    wheel.transform().setLocalPosition(at);
    wheel.AddComponent<CarWheel>().ShareTurn(turn);
    // The cylinder lies along the axle (X); the wheel node spins about its own X.
    GameObject& tyre =
        Part(wheel, "Tyre", Mesh::Cylinder(radius, width, 14, Color::FromHex(0x282C34)), {});
    tyre.transform().setLocalEulerAngles({0, 0, 90});
    GameObject& hub =
        Part(wheel, "Rim", Mesh::Cylinder(radius * 0.55f, width + 0.02f, 10, rim), {});
    hub.transform().setLocalEulerAngles({0, 0, 90});
    // A spoke that shows the spin.
    Block(wheel, "Spoke", {width + 0.04f, radius * 1.5f, 0.12f}, Shade(rim, 0.7f), {});
}

void SkidTrail(GameObject& model, const char* name, const Vector3& at) {
    GameObject& o = model.AddChild(name);
    o.transform().setLocalPosition(at);
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.alignment = engine::TrailRenderer::Alignment::Flat;
    trail.startWidth = trail.endWidth = 0.32f;
    trail.startColor = trail.endColor = Color::FromHex(0x2B2D33, 0.85f);
    trail.minVertexDistance = 0.3f;
    trail.time = 0;
    trail.setEnabled(false);
}

void Smoke(GameObject& model, const Vector3& at) {
    GameObject& o = model.AddChild("Smoke");
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({-20, 180, 0});  // backwards and a little up
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.5f;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 3;
    ps.startSize = 0.7f;
    // Puffs of many sizes, close enough to run into one another.
    ps.startSizeVariation = 0.35f;
    ps.startSpeedVariation = 0.4f;
    ps.startLifetimeVariation = 0.3f;
    ps.rateOverTime = 70;
    ps.coneAngle = 35;
    ps.shapeRadius = 0.4f;
    ps.sizeOverLifetimeStart = 0.6f;
    ps.sizeOverLifetimeEnd = 2.2f;
    ps.startColor = Color::FromHex(0xE9ECEF, 0.9f);
    ps.endColor = Color::FromHex(0xADB5BD, 0);
    ps.maxParticles = 120;
}

// Grey puffs from an exhaust, played only while a boost lasts.
void BoostSmoke(GameObject& holder, const Vector3& at) {
    GameObject& o = holder.AddChild(kBoostSmokeName);
    o.transform().setLocalPosition(at);
    o.transform().setLocalEulerAngles({-10, 180, 0});
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.3f;
    ps.startLifetime = 0.7f;
    ps.startSpeed = 4;
    ps.startSize = 1.1f;
    // One plume of puffs of many sizes, run into one another and drifting up a little, not a
    // row of beads.
    ps.startSizeVariation = 0.45f;
    ps.startSpeedVariation = 0.6f;
    ps.startLifetimeVariation = 0.35f;
    ps.gravityModifier = -0.06f;
    ps.shapeRadius = 0.15f;
    ps.rateOverTime = 110;
    ps.coneAngle = 25;
    ps.sizeOverLifetimeStart = 0.7f;
    ps.sizeOverLifetimeEnd = 2.1f;
    ps.startColor = Color::FromHex(0xA3AAB3, 0.7f);
    ps.endColor = Color::FromHex(0x6C737D, 0);
    ps.maxParticles = 160;
}

// The icon's pixels in the model's units: along the car (the icon's body, tail to nose, is the
// model's length) and upwards, a little flatter than the icon, whose cars stand tall to read in a
// small picture while the race camera looks down on the models.
constexpr float kLength = 4;
constexpr float kAlong = kLength / (grid_pictures::kCarNose - grid_pictures::kCarTail);
constexpr float kUpwards = kAlong * 0.77f;
constexpr float kWheelRadius = 0.38f;

// Where an icon's column and a height above its axle row lie in the model.
float ZOf(float column) {
    return (column - (grid_pictures::kCarTail + grid_pictures::kCarNose) / 2) * kAlong;
}
float YOf(float aboveAxles) {
    return kWheelRadius + aboveAxles * kUpwards;
}

// A window pane on a sloping face of the cabin, from `low` to `high` along its edge, standing
// just proud of it.
Outline Pane(engine::Vector2 low, engine::Vector2 high, float outwards) {
    const engine::Vector2 along = glm::normalize(high - low);
    engine::Vector2 out(along.y, -along.x);
    if (out.x * outwards < 0) out = -out;
    const engine::Vector2 lift = out * 0.012f, depth = out * -0.05f;
    return {low + lift, high + lift, high + depth, low + depth};
}

void Build(GameObject& model, int level) {
    const grid_pictures::CarShape shape = grid_pictures::CarShapeOf(level);
    const float sleek = shape.sleek;
    const Color paint = PaintOf(level);
    const Color cabinPaint = Shade(paint, 0.85f);
    const Color glass = Color::FromHex(0x9CC9F5);
    const float width = 1.8f + 0.1f * sleek;
    const float clearance = 0.28f - 0.1f * sleek;
    const float tail = ZOf(grid_pictures::kCarTail), nose = ZOf(grid_pictures::kCarNose);
    const float top = YOf(shape.bodyHeight);
    const float roof = YOf(shape.bodyHeight + shape.cabinHeight);
    const float noseTop = top - shape.noseDrop * kUpwards;
    const Color rim = level >= 45 ? Color::FromHex(0xFFC300) : Color::FromHex(0xC8CDD6);

    // The collider's object holds the body mesh that leans and bounces, at rest where the model
    // stands, so that the body's returns to zero leave it in place. Its box only marks the body
    // for the effects: it swings with the model in a drift, so the car root carries the colliders
    // that touch the world (AddCarColliders).
    GameObject& box = model.AddChild("Box");
    auto& marker = box.AddComponent<engine::BoxCollider>();
    marker.setSize({width, roof, kLength});
    marker.setCenter({0, roof / 2, 0});
    marker.setEnabled(false);

    // The body as the icon draws it: a flat tail and a bonnet that slopes down to the nose.
    const Outline body = {
        {tail, clearance},        {tail, top - 6 * kUpwards},
        {tail + 6 * kAlong, top}, {ZOf(grid_pictures::kCarNose - shape.noseRun), top},
        {nose, noseTop},          {nose, clearance}};
    GameObject& shell = Part(box, "Body", ExtrudeOutline(body, width, paint), {});
    // Below the body a darker sill, so the side reads apart from the top.
    Block(shell, "Sill", {width + 0.02f, 0.12f, kLength - 0.2f}, Shade(paint, 0.6f),
          {0, clearance + 0.06f, 0});

    // The cabin, its foot sunk into the body so no seam shows, its roof set in by the rakes.
    const float cabinWidth = width * (0.82f - 0.06f * sleek);
    const float foot = top - 0.04f;
    const engine::Vector2 rearFoot(ZOf(shape.cabinRear), foot);
    const engine::Vector2 rearRoof(ZOf(shape.cabinRear + shape.rearRake), roof);
    const engine::Vector2 frontRoof(ZOf(shape.cabinFront - shape.frontRake), roof);
    const engine::Vector2 frontFoot(ZOf(shape.cabinFront), foot);
    const Outline cabin = {rearFoot, rearRoof, frontRoof, frontFoot};
    Part(shell, "Cabin", ExtrudeOutline(cabin, cabinWidth, cabinPaint), {});
    // Side windows inset from the cabin's outline and parted by a pillar; the windscreen and the
    // rear window on its slopes, between a band of paint at the foot and one at the roof.
    constexpr float kInset = 0.07f;
    Part(shell, "SideWindows", ExtrudeOutline(Inflate(cabin, -kInset), cabinWidth + 0.02f, glass),
         {});
    Block(shell, "Pillar", {cabinWidth + 0.04f, roof - top, 0.09f}, cabinPaint,
          {0, (top + roof) / 2, (rearRoof.x + frontRoof.x) / 2});
    const float low = (top + 0.03f - foot) / (roof - foot), high = 1 - kInset / (roof - foot);
    auto along = [&](engine::Vector2 a, engine::Vector2 b, float u) { return a + (b - a) * u; };
    Part(
        shell, "Windscreen",
        ExtrudeOutline(Pane(along(frontFoot, frontRoof, low), along(frontFoot, frontRoof, high), 1),
                       cabinWidth - 2 * kInset, glass),
        {});
    Part(shell, "RearWindow",
         ExtrudeOutline(Pane(along(rearFoot, rearRoof, low), along(rearFoot, rearRoof, high), -1),
                        cabinWidth - 2 * kInset, glass),
         {});

    // Tail lights; richer cars carry stripes, a spoiler and extra lamps.
    for (float side : {-1.0f, 1.0f}) {
        Block(shell, "TailLight", {0.36f, 0.14f, 0.04f}, Color::FromHex(0xD62828),
              {side * (width / 2 - 0.3f), top - 12 * kUpwards, tail - 0.01f});
    }
    if (level >= 10) {
        // Over the tail, the top and the nose.
        Part(shell, "Stripe", ExtrudeOutline(Inflate(body, 0.006f), 0.34f, Color{1, 1, 1, 1}), {});
    }
    if (level >= 20) {
        Block(shell, "Spoiler", {width * 0.9f, 0.08f, 0.36f}, Shade(paint, 0.5f),
              {0, top + 0.3f, tail + 0.2f});
        for (float side : {-1.0f, 1.0f}) {
            Block(shell, "SpoilerPost", {0.08f, 0.28f, 0.12f}, Shade(paint, 0.5f),
                  {side * width * 0.3f, top + 0.14f, tail + 0.2f});
        }
    }
    if (level >= 35) {
        for (float side : {-1.0f, 1.0f}) {
            Block(shell, "SideLamp", {0.04f, 0.08f, kLength * 0.6f}, Color::FromHex(0x4CC9F0),
                  {side * (width / 2 + 0.01f), (clearance + top) / 2, 0});
        }
    }

    // The light holder at the nose, where the icon has its lamp: its two anchors take the
    // headlights at night.
    const float lampY = noseTop - 7 * kUpwards;
    GameObject& lights = model.AddChild("CarLight");
    lights.transform().setLocalPosition({0, lampY, nose});
    for (float side : {-1.0f, 1.0f}) {
        GameObject& anchor = lights.AddChild(side < 0 ? "Front1" : "Front2");
        anchor.transform().setLocalPosition({side * (width / 2 - 0.32f), 0, 0.02f});
        Block(anchor, "Lamp", {0.42f, 0.14f, 0.05f}, Color::FromHex(0xFFF3B0), {});
        // The exhausts sit low at the back, seen from the holder at the front.
        BoostSmoke(lights, {side * width * 0.25f, clearance + 0.1f - lampY, tail - nose - 0.05f});
    }

    const float axleX = width / 2 - 0.12f;
    const float rearAxle = ZOf(grid_pictures::kCarRearAxle);
    const float frontAxle = ZOf(grid_pictures::kCarFrontAxle);
    const auto turn = std::make_shared<engine::math::EulerMemo>();
    const float r = kWheelRadius;
    Wheel(model, "WheelFL", {-axleX, r, frontAxle}, r, 0.3f, rim, turn);
    Wheel(model, "WheelFR", {axleX, r, frontAxle}, r, 0.3f, rim, turn);
    Wheel(model, "WheelRL", {-axleX, r, rearAxle}, r, 0.3f, rim, turn);
    Wheel(model, "WheelRR", {axleX, r, rearAxle}, r, 0.3f, rim, turn);

    SkidTrail(model, "TrailL", {-axleX, 0.03f, rearAxle});
    SkidTrail(model, "TrailR", {axleX, 0.03f, rearAxle});
    Smoke(model, {0, 0.3f, tail});
    // A dark blob under the car, for depth without shadow maps.
    Part(model, "Shadow", Mesh::Plane({width + 0.5f, kLength + 0.6f}, Color::FromHex(0x3A3F47)),
         {0, 0.015f, 0});
}

}  // namespace

std::string PathOf(int level) {
    char name[16];
    std::snprintf(name, sizeof name, "car%02d", std::clamp(level, 1, kCarCount));
    return std::string("Cars/") + name + "/" + name;
}

Color PaintOf(int level) {
    return grid_pictures::CarPaint(level);
}

void AddCarColliders(GameObject& root) {
    const float length = 4, width = 1.9f, top = 1.3f, lift = 0.2f;
    auto& body = root.AddComponent<engine::BoxCollider>();
    body.setSize({width, top - lift, length});
    body.setCenter({0, lift + (top - lift) / 2, 0});
    auto& skid = root.AddComponent<engine::CapsuleCollider>();
    skid.setDirection(2);
    skid.setRadius(0.4f);
    skid.setHeight(length);
    skid.setCenter({0, 0.4f, 0});
}

void Register() {
    for (int level = 1; level <= kCarCount; ++level) {
        engine::Templates::Register(PathOf(level),
                                    [level](GameObject& root) { Build(root, level); });
    }
}

}  // namespace game::car_models
