#include "game/racing/car/Pickups.h"

#include "engine/physics/Colliders.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "game/core/ui/LookPalette.h"

namespace game {

void RotateSelf::FixedUpdate() {
    transform().Rotate({0, speed, 0});
}

void Pickup::Eat() {
    if (eaten_) return;
    eaten_ = true;
    engine::GameObject& o = gameObject();
    if (auto* box = o.GetComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* spin = o.GetComponent<RotateSelf>()) spin->setEnabled(false);
    engine::Transform& t = o.transform();
    engine::Tween::Rotate(t, t.eulerAngles() + engine::Vector3(0, 360, 0), 0.2f,
                          engine::RotateMode::FastBeyond360);
    engine::Tween::Move(t, t.position() + engine::Vector3(0, 2, 0), 0.2f);
    engine::Ref<engine::GameObject> self(&o);
    engine::Tween::Scale(t, 6, 0.2f).SetEase(engine::Ease::OutBack).OnComplete([self] {
        engine::GameObject* pickup = self.get();
        if (!pickup) return;
        engine::Tween::Scale(pickup->transform(), 0, 0.1f).OnComplete([self] {
            engine::GameObject* gone = self.get();
            if (gone && gone->scene()) gone->scene()->Destroy(*gone);
        });
    });
}

}  // namespace game

namespace game {
namespace {

constexpr const char* kCoinPath = "Pickups/Coin";
constexpr const char* kDiamondPath = "Pickups/Diamond";
constexpr float kCatch = 9;  // the road is 10 wide

// The pickup floats a little above the road and is caught by a trigger the car drives into.
// Pickups lie in the middle of a corner's square, which a drifting car cuts across a few units
// inside; the trigger covers most of the square so that the car through the corner takes it.
template <class Kind>
void BuildPickup(engine::GameObject& root, std::shared_ptr<engine::Mesh> mesh,
                 const engine::Vector3& tilt) {
    root.AddComponent<Kind>();
    root.AddComponent<RotateSelf>().speed = 3;
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setCenter({0, 1.5f, 0});
    box.setSize({kCatch, 3, kCatch});
    engine::GameObject& model = root.AddChild("Mesh");
    model.transform().setLocalPosition({0, 1.2f, 0});
    model.transform().setLocalEulerAngles(tilt);
    model.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    model.AddComponent<engine::MeshRenderer>();
}

}  // namespace

std::vector<std::string> RegisterPickupTemplates() {
    engine::Templates::Register(kCoinPath, [](engine::GameObject& root) {
        static auto mesh = engine::Mesh::Cylinder(0.9f, 0.22f, 20, look::kGold);
        BuildPickup<CoinInScene>(root, mesh, {90, 0, 0});
    });
    engine::Templates::Register(kDiamondPath, [](engine::GameObject& root) {
        static auto mesh = engine::Mesh::Box({1, 1, 1}, engine::Color::FromHex(0x4CC9F0));
        BuildPickup<DiamondInScene>(root, mesh, {45, 0, 45});
    });
    return {kCoinPath, kDiamondPath};
}

}  // namespace game
