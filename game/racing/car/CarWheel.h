#pragma once

#include "engine/scene/Component.h"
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
    engine::Transform* m_Trans = nullptr;

    void Awake() override;
    void Update() override;

    // The spin rate for a car speed in units per second.
    void UpdateSpeed(float Speed);
    void StartTurn() { isTuring = true; }
    void StopTurn() { isTuring = false; }
};

}  // namespace game
