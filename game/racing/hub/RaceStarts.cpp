#include "game/racing/hub/RaceStarts.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/data/CarItem.h"
#include "game/core/data/GameModel.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/results/ResultOwed.h"
#include "game/track/endless/EndLessMapCreater.h"
#include "game/track/road/MapCreater.h"

namespace game::racing {
namespace {

// The level road builder: the hub's when it has one, else found by name (its object is
// switched off outside level races, so among inactive objects as well). The hub's spares a
// walk over the whole scene.
MapCreater* LevelRoadBuilder(const GameController* hub) {
    if (hub && hub->mapCreater) return hub->mapCreater.get();
    engine::Scene* scene = engine::Scene::Current();
    engine::GameObject* object =
        scene ? scene->FindIncludingInactive(MapCreater::kObjectName) : nullptr;
    return object ? object->GetComponent<MapCreater>() : nullptr;
}

// Makes `car` the race car's model; unless `onlyGameCar`, also the chosen car and the garage
// preview.
void ShowRaceCar(GameController* hub, const CarItem& car, bool onlyGameCar) {
    if (hub) hub->UpdataCarPreView(car, onlyGameCar);
}

// Switches the level road builder `map` (when there is one) on (`levelRoad`) or the endless
// road streamer.
void UseRoadBuilder(MapCreater* map, bool levelRoad) {
    if (map) map->gameObject().SetActive(levelRoad);
    if (EndLessMapCreater* endless = EndLessMapCreater::Instance())
        endless->gameObject().SetActive(!levelRoad);
}

void ClearEndlessRoad() {
    if (EndLessMapCreater* endless = EndLessMapCreater::Instance()) endless->DestroyCoinObj();
}

void SetGameModel(GameController* hub, GameModel mode) {
    if (hub) hub->gameModel = mode;
}

// The chosen race car, as a copy (the preview changes the hub's cars).
CarItem ChosenCar(const GameController* hub) {
    return hub ? hub->currentCarItem : CarItem{};
}

}  // namespace

bool StartLevelRace() {
    GameController* hub = GameController::Instance();
    if (hub && hub->normalTryTimes > 0) {
        ShowRaceCar(hub, CarItem(hub->normalTryCarItem), true);
    } else {
        ShowRaceCar(hub, ChosenCar(hub), false);
    }
    MapCreater* map = LevelRoadBuilder(hub);
    UseRoadBuilder(map, true);
    ClearEndlessRoad();
    SetGameModel(hub, GameModel::normal);
    if (map) map->StarGame();
    return map && map->HasPlayableRoad();
}

bool StartAiRace() {
    GameController* hub = GameController::Instance();
    ShowRaceCar(hub, ChosenCar(hub), false);
    MapCreater* map = LevelRoadBuilder(hub);
    UseRoadBuilder(map, true);
    ClearEndlessRoad();
    SetGameModel(hub, GameModel::Multiplayer);
    if (map) map->MultiPlayStarGame();
    return map && map->HasPlayableRoad();
}

bool StartEndlessRun() {
    GameController* hub = GameController::Instance();
    ShowRaceCar(hub, ChosenCar(hub), false);
    UseRoadBuilder(LevelRoadBuilder(hub), false);
    SetGameModel(hub, GameModel::Infinite);
    EndLessMapCreater* endless = EndLessMapCreater::Instance();
    if (endless) endless->TestCreate();
    if (!endless || !endless->HasStreamedRoad()) return false;
    // Owed back until the run has its result: the main screen spends the ticket in this frame.
    result_owed::Store({true, {}, {}});
    return true;
}

}  // namespace game::racing
