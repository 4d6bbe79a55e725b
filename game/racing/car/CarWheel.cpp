#include "game/racing/car/CarWheel.h"

#include "engine/time/Time.h"

namespace game {

void CarWheel::Awake() {
    m_Trans = &transform();
}

void CarWheel::Update() {
    if (!isTuring || !m_Trans) return;
    // Transform::Rotate about the local axes, with the turn's rotation from the shared memo.
    const engine::Quaternion& turn = (*turn_)({m_fTurnSpeed * engine::Time::deltaTime(), 0, 0});
    m_Trans->setLocalRotation(m_Trans->localRotation() * turn);
}

void CarWheel::UpdateSpeed(float Speed) {
    m_fTurnSpeed = Speed * 180 * 0.3f;
}

}  // namespace game
