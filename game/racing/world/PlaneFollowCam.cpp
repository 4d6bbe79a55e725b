/*
 * Copies the x and z of the object in cam and holds y at kDepth, staying put while cam is empty.
 */
#include "game/racing/world/PlaneFollowCam.h"

namespace game {

void PlaneFollowCam::FixedUpdate() {
    const engine::GameObject* view = cam.get();
    if (!view) return;
    const engine::Vector3 at = view->transform().position();
    transform().setPosition({at.x, kDepth, at.z});
}

}  // namespace game
