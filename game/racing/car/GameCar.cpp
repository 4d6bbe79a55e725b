/*
 * Drives a car with one key: while Space is held, its velocity swings from +X towards -Z and its
 * yaw grows, and on release both swing back.
 */
#include "game/racing/car/GameCar.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"

namespace game {

void GameCar::Start() {
    tempSpeed = engine::Vector3(0);
    rotateOffset = 0;
}

void GameCar::Update() {
    if (engine::Input::GetKey(engine::KeyCode::R)) {
        if (engine::Scene* s = scene()) s->RequestReload();
    }
    Steer(engine::Input::GetKey(engine::KeyCode::Space), engine::Time::deltaTime());
}

void GameCar::Steer(bool held, float dt) {
    const float top = SpeedMax * maxSpeedRate;
    if (held) {
        rotateOffset += rotateSpeed * dt;
        // One axis loses speed as the other gains it. With top 10, speedRate 5 and dt 0.1, a held
        // step takes (10, 0, 0) to (9.5, 0, -0.5), and the limits end the exchange at (0, 0, -10).
        tempSpeed.x = std::max(tempSpeed.x - speedRate * dt, 0.0f);
        tempSpeed.z = std::max(tempSpeed.z - speedRate * dt, -top);
    } else {
        rotateOffset -= rotateSpeed * dt;
        tempSpeed.x = std::min(tempSpeed.x + speedRate * dt, top);
        tempSpeed.z = std::min(tempSpeed.z + speedRate * dt, 0.0f);
    }
    rotateOffset = std::clamp(rotateOffset, 0.0f, kMaxYaw);
    const engine::Vector3 angles = transform().eulerAngles();
    tempRotation = engine::Vector3(angles.x, rotateOffset, angles.z);
    transform().setEulerAngles(tempRotation);
    if (engine::Rigidbody* body = m_rigidbody.get()) body->setVelocity(tempSpeed);
}

}  // namespace game
