#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace game {

// The level road builder and race set-up. The main screen switches its object on before a
// level race or a race against AI cars and off before an endless challenge, then asks it for
// the road.
//
// The road tables and pieces are not built yet: both starts log what was asked and build
// nothing, so the main screen's race buttons run their whole sequence without a road.
class MapCreater : public engine::Component {
  public:
    // Builds the current race level's road, places and readies the player car and hands the
    // start and finish points to the race HUD. Returns the first road piece's position.
    engine::Vector3 StarGame();
    // Builds the current race level's road for a race against AI cars and creates them.
    void MultiPlayStarGame();
    // Whether the last build gave a road that can be raced.
    bool HasPlayableRoad() const { return false; }
};

}  // namespace game
