#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

// A wheel of a car model: spins about its own X axis while turning, at a rate set from the
// car's top speed.
class CarWheel : public engine::Component {
  public:
    // Degrees per second.
    float m_fTurnSpeed = 180 * 0.3f;
    bool isTuring = false;
    // The least turn shown, in degrees (0: every frame turns it). With a step the wheel keeps
    // the frames' turn until it comes to the step, then turns by all of it at once: a wheel
    // that is only looked at (the showroom's) changes its picture at the rate its spin needs
    // instead of in every frame.
    float stepDegrees = 0;
    engine::Transform* m_Trans = nullptr;

    void Awake() override;
    void Update() override;

    // The spin rate for a car speed in units per second.
    void UpdateSpeed(float Speed);
    void StartTurn() { isTuring = true; }
    void StopTurn() { isTuring = false; }
    // The wheels of one car turn by the same angle in a frame: they work its rotation out once.
    void ShareTurn(std::shared_ptr<engine::math::EulerMemo> turn) { turn_ = std::move(turn); }

  private:
    std::shared_ptr<engine::math::EulerMemo> turn_ = std::make_shared<engine::math::EulerMemo>();
    float kept_ = 0;  // degrees turned and not shown yet
};

}  // namespace game
