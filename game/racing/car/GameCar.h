#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace game {

// A stand-alone one-button car for trying the driving out in a scene of its own: nothing in
// the game makes one. Space held swings its velocity towards -Z and its yaw towards 90 degrees,
// released back towards +X and 0, at the rates of its scene values; R held reloads the scene.
// It drives through its rigid body (`m_rigidbody`, a scene value), every frame.
class GameCar : public engine::Component {
  public:
    // Scene values: top speed and the share of it used, the rigid body, the yaw rate (degrees
    // per second) and the velocity's rate of change (units per second squared).
    float SpeedMax = 10;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    engine::Vector3 tempSpeed{0};
    float rotateOffset = 0;
    float rotateSpeed = 90;
    float speedRate = 10;
    float maxSpeedRate = 1;
    float lerpRate = 0;  // not used
    engine::Vector3 tempRotation{0};

    static constexpr float kMaxYaw = 90;

    void Start() override;
    void Update() override;

    // One frame of `dt` seconds with Space held or not: the yaw offset and the velocity move,
    // each within its limits.
    void Steer(bool held, float dt);
};

}  // namespace game
