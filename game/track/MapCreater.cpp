/*
 * Answers the race starts without building a road: a level start clears isCrown, runs
 * ReadyLevelRace and returns the origin, while the AI race calls only log.
 */
#include "game/track/MapCreater.h"

#include "engine/base/Log.h"

namespace game {

engine::Vector3 MapCreater::StarGame() {
    engine::Log::Info("MapCreater.StarGame: no road builder yet, nothing built");
    isCrown = false;
    ReadyLevelRace();
    return {0, 0, 0};
}

void MapCreater::MultiContinueGame() {
    engine::Log::Info("MapCreater.MultiContinueGame: no race against AI cars yet");
}

void MapCreater::MultiPlayStarGame() {
    engine::Log::Info("MapCreater.MultiPlayStarGame: no road builder yet, nothing built");
}

}  // namespace game
