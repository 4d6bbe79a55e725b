#pragma once

#include "engine/scene/Scene.h"

namespace game {

enum class RoadPreviewView {
    Race,   // from behind and above the start, at the height of the race camera
    Above,  // straight down on the whole road
};

// A scene of one level race's road on its own, for looking at it and for screenshots: the
// shipped tables, the race world with its scene colours and fog, and the road of `level` built
// as that level race builds it, framed by the camera. False (after a log line) when the tables
// do not load.
bool BuildRoadPreview(engine::Scene& scene, int level, RoadPreviewView view);

}  // namespace game
