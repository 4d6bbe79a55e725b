// The level race half of MapCreater: start, revive and the start of the car.
#include "engine/base/Log.h"
#include "game/track/MapCreater.h"
#include "game/track/RaceLinks.h"

namespace game {

namespace track {
RaceLinks& Race() {
    static RaceLinks links;
    return links;
}
}  // namespace track

void MapCreater::SureCarStart() {
    engine::GameObject* car = carRoot.get();
    if (car && track::Race().startCar) track::Race().startCar(*car);
}

void MapCreater::ContinueGame() {
    engine::Log::Info("MapCreater.ContinueGame: no road builder yet");
}

}  // namespace game
