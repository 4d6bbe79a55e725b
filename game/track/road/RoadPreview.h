#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Scene.h"

namespace engine {
class Camera;
}

namespace game {

class Fog;
class MapCreater;

enum class RoadPreviewView {
    Race,   // from behind and above the start, at the height of the race camera
    Above,  // straight down on the whole road
};

// A scene of one level race's road on its own, for looking at it and for screenshots: the
// shipped tables, the race world with its scene colours and fog, and the road of `level` built
// as that level race builds it, framed by the camera. False (after a log line) when the tables
// do not load.
bool BuildRoadPreview(engine::Scene& scene, int level, RoadPreviewView view);

// Puts the camera straight above the built road (and `from`), the road's overall direction up
// the screen and all of it in view, and pushes the fog back to match. False, and nothing moved,
// when no road is built.
bool ViewRoadFromAbove(const MapCreater& map, engine::Camera& camera, Fog* fog,
                       engine::Vector3 from);

}  // namespace game
