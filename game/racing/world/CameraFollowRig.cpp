/*
 * Keeps a camera at a fixed offset from a car, easing it there each frame. Follow sets both
 * references and jumps; LateUpdate then closes part of the gap through Place unless held. The
 * rotation comes from a small ring of turns already worked out, because the view direction hardly
 * changes.
 */
#include "game/racing/world/CameraFollowRig.h"

#include <algorithm>
#include <cstring>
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
    // At 60 frames a second the share is 6 / 60 = 0.1; the cap keeps a frame longer than 1/6 s
    // from overshooting the goal.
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
    // What Transform::LookAt does, with the turn for each way looked along remembered.
    const engine::Vector3 placed = t.position();
    // The offset is fixed at (6, 0, -6) - (-15, 19, 9) = (21, -19, -15), so a camera lagging
    // behind the car keeps its angle instead of swinging towards it.
    const engine::Vector3 aim = placed + (at + engine::Vector3(6, 0, -6) - goal);
    const engine::Vector3 dir = aim - placed;
    if (glm::length(dir) > 1e-6f) t.setRotation(TurnAlong(dir));
}

const engine::Quaternion& CameraFollowRig::TurnAlong(const engine::Vector3& dir) {
    for (size_t i = 0; i < knownTurns_; ++i) {
        if (std::memcmp(&turns_[i].dir, &dir, sizeof dir) == 0) return turns_[i].rotation;
    }
    // After the eighth entry the index wraps to 0 and overwrites the oldest, so a returned
    // reference holds only until its slot is reused.
    Turn& t = turns_[nextTurn_];
    nextTurn_ = (nextTurn_ + 1) % turns_.size();
    knownTurns_ = std::min(knownTurns_ + 1, turns_.size());
    t.dir = dir;
    t.rotation = engine::math::LookRotation(dir);
    return t.rotation;
}

void CameraFollowRig::RegisterTemplate() {
    engine::Templates::Register(std::string(kTemplate), [](engine::GameObject& rig) {
        rig.AddComponent<CameraFollowRig>();
    });
}

}  // namespace game
