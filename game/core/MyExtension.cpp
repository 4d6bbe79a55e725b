/*
 * Wraps Euler angles and converts directions to them; one pass takes 270 to -90, keeps 180 and
 * brings 600 only to 240.
 */
#include "game/core/MyExtension.h"

namespace game {

engine::Vector3 MyExtension::ClampAngle180(engine::Vector3 angle) {
    for (int i = 0; i < 3; ++i) {
        if (angle[i] > 180) angle[i] -= 360;
    }
    return angle;
}

engine::Vector3 MyExtension::ForwardToAngle(const engine::Vector3& angle) {
    // A zero vector gives LookRotation no direction to look along.
    if (angle == engine::Vector3(0, 0, 0)) return angle;
    return engine::math::ToEuler(engine::math::LookRotation(angle, engine::math::kUp));
}

}  // namespace game
