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
    ps.rateOverTime = 40;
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
    ps.startSize = 0.75f;
    ps.rateOverTime = 45;
    ps.coneAngle = 15;
    ps.sizeOverLifetimeStart = 0.8f;
    ps.sizeOverLifetimeEnd = 2.6f;
    ps.startColor = Color::FromHex(0xA3AAB3, 0.9f);
    ps.endColor = Color::FromHex(0x6C737D, 0);
    ps.maxParticles = 80;
}

void Build(GameObject& model, int level) {
    const float sleek = static_cast<float>(level - 1) / (kCarCount - 1);  // 0 boxy .. 1 low
    const Color paint = PaintOf(level);
    const float length = 3.6f + 0.6f * sleek;
    const float width = 1.8f + 0.1f * sleek;
    const float bodyHeight = 0.72f - 0.26f * sleek;
    const float clearance = 0.28f - 0.1f * sleek;
    const float cabinHeight = 0.62f - 0.22f * sleek;
    const float cabinLength = 1.9f - 0.3f * sleek;
    const float wheelRadius = 0.36f;
    const Color rim = level >= 45 ? Color::FromHex(0xFFC300) : Color::FromHex(0xC8CDD6);

    // The collider's object holds the body mesh that leans and bounces. Its box only marks the
    // body for the effects: it swings with the model in a drift, so the car root carries the
    // colliders that touch the world (AddCarColliders).
    GameObject& box = model.AddChild("Box");
    auto& marker = box.AddComponent<engine::BoxCollider>();
    const float top = clearance + bodyHeight + cabinHeight;
    marker.setSize({width, top, length});
    marker.setCenter({0, top / 2, 0});
    marker.setEnabled(false);

    const float bodyY = clearance + bodyHeight / 2;
    GameObject& body = Block(box, "Body", {width, bodyHeight, length}, paint, {0, bodyY, 0});
    // Below the body a darker sill, so the side reads apart from the top.
    Block(body, "Sill", {width + 0.02f, 0.12f, length - 0.2f}, Shade(paint, 0.6f),
          {0, -bodyHeight / 2 + 0.06f, 0});
    const float cabinZ = -0.15f - 0.15f * sleek;
    GameObject& cabin =
        Block(body, "Cabin", {width * (0.82f - 0.06f * sleek), cabinHeight, cabinLength},
              Shade(paint, 0.85f), {0, bodyHeight / 2 + cabinHeight / 2, cabinZ});
    const Color glass = Color::FromHex(0x9CC9F5);
    Block(cabin, "Windscreen", {width * 0.72f, cabinHeight * 0.7f, 0.04f}, glass,
          {0, 0.02f, cabinLength / 2 + 0.01f});
    Block(cabin, "RearWindow", {width * 0.72f, cabinHeight * 0.6f, 0.04f}, glass,
          {0, 0.04f, -cabinLength / 2 - 0.01f});
    Block(cabin, "SideWindows", {width * 0.84f, cabinHeight * 0.55f, cabinLength * 0.8f}, glass,
          {0, 0.04f, 0});
    // Tail lights; richer cars carry stripes, a spoiler and extra lamps.
    for (float side : {-1.0f, 1.0f}) {
        Block(body, "TailLight", {0.36f, 0.14f, 0.04f}, Color::FromHex(0xD62828),
              {side * (width / 2 - 0.3f), bodyHeight * 0.15f, -length / 2 - 0.01f});
    }
    if (level >= 10) {
        Block(body, "Stripe", {0.34f, 0.02f, length + 0.01f}, Color::FromHex(0xFFFFFF),
              {0, bodyHeight / 2 + 0.005f, 0});
    }
    if (level >= 20) {
        Block(body, "Spoiler", {width * 0.9f, 0.08f, 0.36f}, Shade(paint, 0.5f),
              {0, bodyHeight / 2 + 0.3f, -length / 2 + 0.2f});
        for (float side : {-1.0f, 1.0f}) {
            Block(body, "SpoilerPost", {0.08f, 0.28f, 0.12f}, Shade(paint, 0.5f),
                  {side * width * 0.3f, bodyHeight / 2 + 0.14f, -length / 2 + 0.2f});
        }
    }
    if (level >= 35) {
        for (float side : {-1.0f, 1.0f}) {
            Block(body, "SideLamp", {0.04f, 0.08f, length * 0.6f}, Color::FromHex(0x4CC9F0),
                  {side * (width / 2 + 0.01f), -bodyHeight * 0.2f, 0});
        }
    }

    // The light holder at the front: its two anchors take the headlights at night.
    GameObject& lights = model.AddChild("CarLight");
    lights.transform().setLocalPosition({0, bodyY + bodyHeight * 0.15f, length / 2});
    for (float side : {-1.0f, 1.0f}) {
        GameObject& anchor = lights.AddChild(side < 0 ? "Front1" : "Front2");
        anchor.transform().setLocalPosition({side * (width / 2 - 0.32f), 0, 0.02f});
        Block(anchor, "Lamp", {0.42f, 0.16f, 0.05f}, Color::FromHex(0xFFF3B0), {});
        // The exhausts sit low at the back, seen from the holder at the front.
        BoostSmoke(lights, {side * width * 0.25f, clearance + 0.1f - (bodyY + bodyHeight * 0.15f),
                            -length - 0.05f});
    }

    const float axleX = width / 2 - 0.12f;
    const float axleZ = length / 2 - 0.72f;
    const auto turn = std::make_shared<engine::math::EulerMemo>();
    Wheel(model, "WheelFL", {-axleX, wheelRadius, axleZ}, wheelRadius, 0.3f, rim, turn);
    Wheel(model, "WheelFR", {axleX, wheelRadius, axleZ}, wheelRadius, 0.3f, rim, turn);
    Wheel(model, "WheelRL", {-axleX, wheelRadius, -axleZ}, wheelRadius, 0.3f, rim, turn);
    Wheel(model, "WheelRR", {axleX, wheelRadius, -axleZ}, wheelRadius, 0.3f, rim, turn);

    SkidTrail(model, "TrailL", {-axleX, 0.03f, -axleZ});
    SkidTrail(model, "TrailR", {axleX, 0.03f, -axleZ});
    Smoke(model, {0, 0.3f, -length / 2});
    // A dark blob under the car, for depth without shadow maps.
    Part(model, "Shadow", Mesh::Plane({width + 0.5f, length + 0.6f}, Color::FromHex(0x3A3F47)),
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
