/*
 * Hides the entered trigger, then forwards its two flags to the guide service.
 */
#include "game/track/race/GuideTrigger.h"

#include "engine/scene/GameObject.h"
#include "game/track/services/Seams.h"

namespace game {

void GuideTrigger::CheckGuide() {
    gameObject().SetActive(false);
    track::ChangeGuide(ChangeRight, isGamePanelGuide);
}

}  // namespace game
