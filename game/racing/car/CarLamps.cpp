#include "game/racing/car/CarLamps.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace game {
namespace {

// The lamp object stands this far ahead of its anchor; its light starts back at the anchor.
constexpr float kLampAhead = 1.6f;
// The light on the road lies this far above it, clear of the road's top.
constexpr float kAboveRoad = 0.03f;
const engine::Color kLampLight(1, 0.96f, 0.82f, 1);

// A flat sheet of light facing up, in rows from the anchor forwards: row i lies `ahead[i]` before
// the anchor, `halfWidth[i]` to each side, brightest along its middle at `alpha[i]` and gone at
// its edges and at its first and last rows.
std::shared_ptr<engine::Mesh> LightSheet(std::span<const float> ahead,
                                         std::span<const float> halfWidth,
                                         std::span<const float> alpha) {
    constexpr std::array<float, 5> kAcross = {-1, -0.5f, 0, 0.5f, 1};
    constexpr std::array<float, 5> kFall = {0, 0.8f, 1, 0.8f, 0};
    auto mesh = std::make_shared<engine::Mesh>();
    for (size_t row = 0; row < ahead.size(); ++row) {
        for (size_t col = 0; col < kAcross.size(); ++col) {
            mesh->vertices.emplace_back(kAcross[col] * halfWidth[row], 0, ahead[row] - kLampAhead);
            mesh->normals.push_back(engine::math::kUp);
            engine::Color c = kLampLight;
            c.a = alpha[row] * kFall[col];
            mesh->colors.push_back(c);
        }
    }
    const auto cols = static_cast<uint32_t>(kAcross.size());
    for (uint32_t row = 0; row + 1 < ahead.size(); ++row) {
        for (uint32_t col = 0; col + 1 < cols; ++col) {
            const uint32_t a = row * cols + col, b = a + cols;
            mesh->indices.insert(mesh->indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

// Where a lamp's light meets the road: two of them run side by side ahead of the car, each
// widening a little and fading as it goes.
std::shared_ptr<engine::Mesh> RoadLightMesh() {
    static constexpr std::array<float, 7> kAhead = {0.4f, 1.2f, 2.4f, 4, 6, 8, 10};
    static constexpr std::array<float, 7> kAlpha = {0, 0.42f, 0.45f, 0.36f, 0.24f, 0.11f, 0};
    std::array<float, 7> halfWidth{};
    for (size_t i = 0; i < kAhead.size(); ++i)
        halfWidth[i] = 0.32f + 0.1f * kAhead[i];
    return LightSheet(kAhead, halfWidth, kAlpha);
}

// The glow just before the lamp, at its height: the light leaving it.
std::shared_ptr<engine::Mesh> LampGlowMesh() {
    static constexpr std::array<float, 3> kAhead = {0.05f, 0.5f, 1.5f};
    static constexpr std::array<float, 3> kHalfWidth = {0.14f, 0.24f, 0.42f};
    static constexpr std::array<float, 3> kAlpha = {0.5f, 0.28f, 0};
    return LightSheet(kAhead, kHalfWidth, kAlpha);
}

// Lays the headlight's light on the road under it when it comes on. The lamp stands at its
// anchor's height, which differs from car to car; its parent is the car model, whose y = 0 is
// the road under the wheels.
class HeadlightOnRoad : public engine::Component {
  public:
    void OnEnable() override {
        engine::Transform* road = transform().Find("RoadLight");
        if (!road) return;
        const float height = transform().localPosition().y;
        road->setLocalPosition({0, kAboveRoad - height, 0});
    }
};

void AddLight(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
              const std::shared_ptr<engine::Material>& glow) {
    engine::GameObject& o = parent.AddChild(name);
    o.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    o.AddComponent<engine::MeshRenderer>().sharedMaterial = glow;
}

engine::GameObject* LampOn(engine::Scene& scene, const std::string& lamp, engine::Transform* anchor,
                           engine::Transform& model) {
    if (!anchor) return nullptr;
    engine::GameObject* made = engine::Instantiate(scene, lamp, anchor, false);
    if (!made) return nullptr;
    made->transform().SetParent(&model, true);
    made->SetActive(false);
    return made;
}

}  // namespace

void CarLamps::InitLight() {
    engine::Scene* scene = owner_.scene();
    if (!scene) return;
    if (engine::GameObject* old = light1.get()) scene->Destroy(*old);
    if (engine::GameObject* old = light2.get()) scene->Destroy(*old);
    light1 = light2 = nullptr;
    frontLight1Parent = frontLight2Parent = nullptr;
    engine::Transform& root = owner_.transform();
    if (root.childCount() == 0) return;
    engine::Transform& model = *root.GetChild(0);
    engine::Transform* holder = model.Find("CarLight");
    engine::Transform* front1 = holder ? holder->Find("Front1") : nullptr;
    engine::Transform* front2 = holder ? holder->Find("Front2") : nullptr;
    if (!front1 || !front2) {
        engine::Log::Warning(owner_.gameObject().name() + ": the car model has no lamp anchors");
        return;
    }
    frontLight1Parent = &front1->gameObject();
    frontLight2Parent = &front2->gameObject();
    light1 = LampOn(*scene, lightPrefab, front1, model);
    light2 = LampOn(*scene, lightPrefab, front2, model);
}

void CarLamps::SetLightStateNoAnim(bool lightstate) {
    engine::GameObject* first = light1.get();
    if (!first) return;
    first->SetActive(lightstate);
    if (engine::GameObject* second = light2.get()) second->SetActive(lightstate);
}

void CarLamps::SetLightStateByAnim(bool lightstate) {
    CarLamps* self = this;
    engine::Tween::Value(0.0f, 1.0f, kSwitchDelay, [](float) {})
        .SetLink(owner_)
        .OnComplete([self, lightstate] { self->SetLightStateNoAnim(lightstate); });
}

void CarLamps::RegisterTemplate() {
    engine::Templates::Register(std::string(kLampTemplate), [](engine::GameObject& lamp) {
        lamp.transform().setLocalPosition({0, 0, kLampAhead});
        auto glow = std::make_shared<engine::Material>("Headlight");
        glow->blend = engine::Material::Blend::Additive;
        AddLight(lamp, "Glow", LampGlowMesh(), glow);
        AddLight(lamp, "RoadLight", RoadLightMesh(), glow);
        lamp.AddComponent<HeadlightOnRoad>();
        lamp.SetActive(false);
    });
}

}  // namespace game
