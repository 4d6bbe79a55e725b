#include "game/racing/world/CameraFollowRig.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace game {

void CameraFollowRig::Follow(engine::GameObject& car, engine::GameObject& camera) {
    target = &car;
    view = &camera;
    hold = false;
    Place(1);
}

void CameraFollowRig::LateUpdate() {
    if (hold) return;
    Place(std::min(1.0f, kFollowRate * engine::Time::deltaTime()));
}

void CameraFollowRig::Place(float share) {
    engine::GameObject* car = target.get();
    engine::GameObject* camera = view.get();
    if (!car || !camera || !car->activeInHierarchy()) return;
    const engine::Vector3 at = car->transform().position();
    const engine::Vector3 goal = at + engine::Vector3(-kBack, kHeight, kSide);
    engine::Transform& t = camera->transform();
    const engine::Vector3 now = t.position();
    t.setPosition(now + (goal - now) * share);
    t.LookAt(t.position() + (at + engine::Vector3(6, 0, -6) - goal));
}

void CameraFollowRig::RegisterTemplate() {
    engine::Templates::Register(std::string(kTemplate), [](engine::GameObject& rig) {
        rig.AddComponent<CameraFollowRig>();
    });
}

}  // namespace game
