#pragma once

#include "engine/base/Decimal.h"
#include "game/core/ui/BasePanel.h"

namespace game {

// The level-up pop-up; it grants the coins and diamonds of the new level.
class LevelUpPanel : public BasePanel {
  public:
    // Fills the open pop-up: slots the level-up added, coins and diamonds of the new level.
    virtual void GetReward(int /*addPlaneNum*/, const engine::Decimal& /*coinNum*/,
                           int /*diamondNum*/) {}
};

}  // namespace game
