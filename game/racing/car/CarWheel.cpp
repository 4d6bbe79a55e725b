#include "game/racing/car/CarWheel.h"

#include <cmath>
#include <utility>

#include "engine/time/Time.h"

namespace game {

void CarWheel::Awake() {
    m_Trans = &transform();
}

void CarWheel::Update() {
    if (!isTuring || !m_Trans) return;
    float degrees = m_fTurnSpeed * engine::Time::deltaTime();
    if (stepDegrees > 0) {
        kept_ += degrees;
        if (std::abs(kept_) < stepDegrees) return;
        degrees = std::exchange(kept_, 0.0f);
    }
    // Transform::Rotate about the local axes, with the turn's rotation from the shared memo.
    const engine::Quaternion& turn = (*turn_)({degrees, 0, 0});
    m_Trans->setLocalRotation(m_Trans->localRotation() * turn);
}

void CarWheel::UpdateSpeed(float Speed) {
    m_fTurnSpeed = Speed * 180 * 0.3f;
}

}  // namespace game
