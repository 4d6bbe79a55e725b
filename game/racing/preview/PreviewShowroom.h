#pragma once

#include "engine/scene/Math.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class PreviewCam;

// The garage preview's showroom, far from every road so that neither the race camera nor the
// showroom's camera sees the other's world: the preview holder (PreviewCam) with the preview car
// root (PreviewAI, its rigid body and colliders) standing on a floor, and the camera that draws
// the showroom into the main screen's window (PreviewWindow), over the race camera.
inline constexpr engine::Vector3 kShowroomOrigin{-5000, 0, 0};

PreviewCam& BuildGaragePreview(engine::Scene& scene);

}  // namespace game
