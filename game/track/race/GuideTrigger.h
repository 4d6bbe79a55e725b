#pragma once

#include "engine/scene/Component.h"

namespace game {

// A hint trigger on the road of the first two level races: when the player's car enters it,
// the hint switches to holding (going right) or to releasing (going left), on the race HUD
// (level 2) or on the first-race tutorial (level 1). Each trigger fires once per activation.
class GuideTrigger : public engine::Component {
  public:
    bool ChangeRight = false;
    bool isGamePanelGuide = false;

    // Called by the player's car on entering the trigger: hides the trigger and passes the
    // hint on.
    void CheckGuide();
};

}  // namespace game
