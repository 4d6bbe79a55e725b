#include "game/racing/car/CarWheel.h"

#include "engine/time/Time.h"

namespace game {

void CarWheel::Awake() {
    m_Trans = &transform();
}

void CarWheel::Update() {
    if (isTuring && m_Trans) m_Trans->Rotate({m_fTurnSpeed * engine::Time::deltaTime(), 0, 0});
}

void CarWheel::UpdateSpeed(float Speed) {
    m_fTurnSpeed = Speed * 180 * 0.3f;
}

}  // namespace game
