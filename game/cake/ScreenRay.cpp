/*
 * Hands the main camera's ray out as two plain vectors; without a camera both outputs keep their
 * old values.
 */
#include "game/cake/ScreenRay.h"

#include "engine/render/Camera.h"

namespace game::cake {

bool ScreenRay(engine::Scene* scene, engine::Vector2 screen, engine::Vector3& origin,
               engine::Vector3& direction) {
    engine::Camera* camera = engine::Camera::main(scene);
    if (!camera) return false;
    engine::Ray ray = camera->ScreenPointToRay(screen);
    origin = ray.origin;
    direction = ray.direction;
    return true;
}

}  // namespace game::cake
