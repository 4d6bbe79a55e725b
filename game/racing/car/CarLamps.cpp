#include "game/racing/car/CarLamps.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace game {
namespace {

// How high the models' lamps stand above the road, about.
constexpr float kLampHeight = 0.45f;
// The lamp object stands this far ahead of its anchor; its glow starts back at the anchor.
constexpr float kLampAhead = 1.6f;

// A ring of `segments` points around the z axis at `z`, radii `rx` and `ry`.
engine::Vector3 RingPoint(float rx, float ry, float z, int i, int segments) {
    const float a =
        2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    return {rx * std::cos(a), ry * std::sin(a), z};
}

// The glow of one lamp, in the lamp's frame (forward +z, `drop` above the road): a beam that
// widens and fades ahead of the lamp, and a pool of light on the road before it, each
// brightest at its source and gone at its edge. Both face outwards and up, so the camera sees
// one layer of each.
std::shared_ptr<engine::Mesh> BeamMesh(float drop) {
    constexpr int kSegments = 18;
    constexpr float kLength = 9, kSpread = 1.4f;
    const engine::Color lamp(1, 0.96f, 0.82f, 0.32f), pool(1, 0.96f, 0.82f, 0.26f);
    const engine::Color gone(1, 0.96f, 0.82f, 0);
    auto mesh = std::make_shared<engine::Mesh>();
    auto vertex = [&](const engine::Vector3& p, const engine::Color& c) {
        mesh->vertices.push_back(p);
        mesh->normals.push_back(engine::math::kUp);
        mesh->colors.push_back(c);
        return static_cast<uint32_t>(mesh->vertices.size() - 1);
    };
    auto fan = [&](const engine::Vector3& centre, const engine::Color& inner, auto rim) {
        const uint32_t c = vertex(centre, inner);
        const auto first = static_cast<uint32_t>(mesh->vertices.size());
        for (int i = 0; i < kSegments; ++i)
            vertex(rim(i), gone);
        for (uint32_t i = 0; i < kSegments; ++i)
            mesh->indices.insert(mesh->indices.end(), {c, first + (i + 1) % kSegments, first + i});
    };
    // The beam dips a little, so its far end meets the road.
    fan({0, 0, -kLampAhead}, lamp, [&](int i) {
        engine::Vector3 p = RingPoint(kSpread, kSpread * 0.6f, kLength - kLampAhead, i, kSegments);
        p.y -= drop * 0.8f;
        return p;
    });
    fan({0, -drop + 0.03f, 3.2f - kLampAhead}, pool, [&](int i) {
        const engine::Vector3 p = RingPoint(1.6f, 3.4f, 0, i, kSegments);
        return engine::Vector3(p.x, -drop + 0.03f, 3.6f - kLampAhead + p.y);
    });
    mesh->MarkChanged();
    return mesh;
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
        lamp.AddComponent<engine::MeshFilter>().mesh = BeamMesh(kLampHeight);
        auto glow = std::make_shared<engine::Material>("Headlight");
        glow->blend = engine::Material::Blend::Additive;
        lamp.AddComponent<engine::MeshRenderer>().sharedMaterial = std::move(glow);
        lamp.SetActive(false);
    });
}

}  // namespace game
