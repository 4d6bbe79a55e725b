#pragma once

#include <vector>
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/track/RoadCorner.h"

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
    // After the road of a level race is built: weather, the car placed and readied at the start,
    // the camera, the finish point and angle, the HUD's points.
    void ReadyLevelRace();
    // Starts the player car at the end of the countdown.
    void SureCarStart();
    // Revives the player in a level race: the car goes to the nearest revive point behind the
    // place where it left the road, and the countdown runs again.
    void ContinueGame();
    // Revives the player in a race against AI cars.
    void MultiContinueGame();

    // The crown over the car nearest the finish is wanted (races against AI cars).
    bool isCrown = false;
    // Scene value: the player car's root.
    engine::Ref<engine::GameObject> carRoot;
    // The built road: every placed object in order (the first piece first, the finish marker
    // last), the revive points and the corners.
    std::vector<engine::Ref<engine::GameObject>> roadObjs;
    std::vector<engine::Vector3> safePoints;
    std::vector<RoadCorner> roadCornerList;

    // The race: start and finish points, the weather number (1 is night).
    engine::Vector3 startPos{0};
    engine::Vector3 finishPos{0};
    int normalModelWeatherType = 0;
    // Scene value: the race camera's object.
    engine::Ref<engine::GameObject> carCam;
};

}  // namespace game
