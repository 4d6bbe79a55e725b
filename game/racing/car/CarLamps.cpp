#include "game/racing/car/CarLamps.h"

#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

namespace game {
namespace {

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
        lamp.transform().setLocalPosition({0, 0, 1.6f});
        lamp.transform().setLocalEulerAngles({-90, 0, 0});
        lamp.AddComponent<engine::MeshFilter>().mesh =
            engine::Mesh::Cone(0.9f, 3.2f, 16, engine::Color(1, 1, 0.85f, 0.35f));
        lamp.AddComponent<engine::MeshRenderer>();
        lamp.SetActive(false);
    });
}

}  // namespace game
