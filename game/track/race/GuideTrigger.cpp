#include "game/track/race/GuideTrigger.h"

#include "engine/scene/GameObject.h"
#include "game/track/race/RacingServices.h"

namespace game {

void GuideTrigger::CheckGuide() {
    gameObject().SetActive(false);
    if (track::Racing().changeGuide) track::Racing().changeGuide(ChangeRight, isGamePanelGuide);
}

}  // namespace game
