// The level race half of MapCreater: the car placed and readied at the start, the revive on the
// nearest revive point behind the place where the car left the road, and the car's start.
#include <string>

#include "engine/base/Log.h"
#include "game/core/profile/GameData.h"
#include "game/track/race/RaceLinks.h"
#include "game/track/race/RaceSetup.h"
#include "game/track/road/BuildCreater.h"
#include "game/track/road/MapCreater.h"
#include "game/track/scene/MusicEff.h"

namespace game {

namespace track {
RaceLinks& Race() {
    static RaceLinks links;
    return links;
}
}  // namespace track

void MapCreater::ReadyLevelRace() {
    track::RaceLinks& race = track::Race();
    GameData* profile = GameData::Instance();
    const int level = profile ? profile->currentLevelID : 1;
    normalModelWeatherType = race.weather ? race.weather(level) : 0;

    engine::GameObject* car = carRoot.get();
    if (!car) return;
    car->SetActive(true);
    const race_setup::RacePoints points = race_setup::PointsOf(roadObjs);
    startPos = points.start;
    car->transform().setPosition(startPos);
    car->transform().setEulerAngles({0, 90, 0});
    if (race.initCamera) race.initCamera();
    if (race.readyCar) race.readyCar(*car);

    finishPos = points.finish;
    const float angle = points.finishAngle;
    if (race.setRaceValues) race.setRaceValues(*car, 2, angle);
    engine::Log::Info("终点角度：" + std::to_string(angle));
    if (race.initProgress) race.initProgress(startPos, finishPos, *car);
    if (!roadCornerList.empty()) {
        engine::Log::Info("多人模式路面宽度：" + std::to_string(roadCornerList.front().roadWidth));
    }
}

void MapCreater::SureCarStart() {
    engine::GameObject* car = carRoot.get();
    if (car && track::Race().startCar) track::Race().startCar(*car);
}

void MapCreater::ContinueGame() {
    track::RaceLinks& race = track::Race();
    engine::GameObject* car = carRoot.get();
    if (!car) return;
    const engine::Vector3 leave = race.leavePoint ? race.leavePoint(*car) : engine::Vector3(0);
    const size_t index = race_setup::FindRevivePoint(safePoints, leave);
    car->SetActive(true);
    // A road without revive points revives at its start.
    car->transform().setPosition(safePoints.empty() ? startPos : safePoints[index]);
    if (race.initCamera) race.initCamera();
    if (race.reviveCar) race.reviveCar(*car);
    if (normalModelWeatherType == 1 && race.nightLights) race.nightLights();
    if (race.startCountdown) race.startCountdown();
}

void MapCreater::OnExit() {
    ClearAiRace();
    if (musicEff) musicEff->ClearAll();
    if (buildCreater) buildCreater->ClearAll();
}

}  // namespace game
