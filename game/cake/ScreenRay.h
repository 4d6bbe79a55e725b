#pragma once

#include "engine/scene/Math.h"

namespace engine {
class Scene;
}

namespace game::cake {

// The main camera's ray through a screen point (pixels, origin at the bottom left): false when
// the scene has no main camera. Kept apart from the physics queries, whose ray type shares the
// camera ray's name.
bool ScreenRay(engine::Scene* scene, engine::Vector2 screen, engine::Vector3& origin,
               engine::Vector3& direction);

}  // namespace game::cake
