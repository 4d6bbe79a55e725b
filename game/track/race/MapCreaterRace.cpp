// The level race half of MapCreater: the car placed and readied at the start, the revive on the
// nearest revive point behind the place where the car left the road, and the car's start.
#include <string>

#include "engine/base/Log.h"
#include "game/core/profile/GameData.h"
#include "game/core/util/TextForm.h"
#include "game/track/race/RaceSetup.h"
#include "game/track/road/BuildCreater.h"
#include "game/track/road/MapCreater.h"
#include "game/track/scene/MusicEff.h"
#include "game/track/services/Seams.h"

namespace game {

void MapCreater::ReadyLevelRace() {
    GameData* profile = GameData::Instance();
    const int level = profile ? profile->currentLevelID : 1;
    normalModelWeatherType = track::Weather(level);

    engine::GameObject* car = carRoot.get();
    if (!car) return;
    const race_setup::RacePoints points = PlaceCarAtStart(*car);
    track::ReadyCar(*car);

    finishPos = points.finish;
    const float angle = points.finishAngle;
    track::SetRaceValues(*car, 2, angle);
    engine::Log::Info("终点角度：" + ToText(angle));
    track::InitProgress(startPos, finishPos, *car);
    if (!roadCornerList.empty()) {
        engine::Log::Info("多人模式路面宽度：" + ToText(roadCornerList.front().roadWidth));
    }
}

race_setup::RacePoints MapCreater::PlaceCarAtStart(engine::GameObject& car) {
    car.SetActive(true);
    const race_setup::RacePoints points = race_setup::PointsOf(roadObjs);
    startPos = points.start;
    car.transform().setPosition(startPos);
    car.transform().setEulerAngles({0, 90, 0});
    track::InitCamera();
    return points;
}

void MapCreater::PutCarBack(engine::GameObject& car, const engine::Vector3& at) {
    car.SetActive(true);
    car.transform().setPosition(at);
    track::InitCamera();
    track::ReviveCar(car);
}

void MapCreater::SureCarStart() {
    engine::GameObject* car = carRoot.get();
    if (car) track::StartCar(*car);
}

void MapCreater::ContinueGame() {
    engine::GameObject* car = carRoot.get();
    if (!car) return;
    const engine::Vector3 leave = track::LeavePoint(*car);
    const size_t index = race_setup::FindRevivePoint(safePoints, leave);
    // A road without revive points revives at its start.
    PutCarBack(*car, safePoints.empty() ? startPos : safePoints[index]);
    if (normalModelWeatherType == 1) track::NightLights();
    track::StartCountdown();
}

void MapCreater::OnExit() {
    ClearAiRace();
    if (musicEff) musicEff->ClearAll();
    if (buildCreater) buildCreater->ClearAll();
}

}  // namespace game
