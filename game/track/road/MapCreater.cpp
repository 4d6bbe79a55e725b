// The race half of MapCreater: setting up the races that run on a level road.
#include "game/track/road/MapCreater.h"

#include <cmath>

#include "engine/base/Log.h"
#include "game/core/profile/GameData.h"
#include "game/core/util/TextForm.h"
#include "game/track/scene/ColorHelper.h"

namespace game {

engine::Vector3 MapCreater::BuildRaceRoad(bool isSpeed) {
    GameData* profile = GameData::Instance();
    const int level = profile ? profile->currentLevelID : 1;
    DestroyRoads();
    if (!CreateRoad(level, isSpeed)) {
        engine::Log::Error("the road of level " + std::to_string(level) + " cannot be raced");
        return {0, 0, 0};
    }
    if (ColorHelper* colors = ColorHelper::Instance())
        colors->LoadEnvironment(m_roadData->sceneColor);
    engine::GameObject* first = roadObjs.empty() ? nullptr : roadObjs.front().get();
    return first ? first->transform().position() : engine::Vector3(0, 0, 0);
}

engine::Vector3 MapCreater::StarGame() {
    isCrown = false;
    const engine::Vector3 first = BuildRaceRoad(false);
    // The car of a level race drives at its road's top speed: at none it would never move (a
    // race against AI cars takes its speed from the car instead).
    if (HasPlayableRoad() && !(m_roadData->speedmax > 0 && std::isfinite(m_roadData->speedmax))) {
        engine::Log::Error("the road of level " + std::to_string(m_roadData->ID) +
                           " has no top speed (speedmax " + ToText(m_roadData->speedmax) +
                           ") and cannot be raced");
        playable_ = false;
    }
    if (HasPlayableRoad()) ReadyLevelRace();
    return first;
}

}  // namespace game
