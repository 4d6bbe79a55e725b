#pragma once

#include "engine/base/Decimal.h"
#include "game/core/BasePanel.h"

namespace game {

// The main screen; here only the operations the race hub calls.
class MainPanel : public BasePanel {
  public:
    // The grid's income per second before the boost multiplier.
    virtual void UpdateOutputSpeed(const engine::Decimal& /*speed*/) {}
    // The player level, the experience held and the experience to the next level.
    virtual void UpdateUserInfo(int /*level*/, int /*exp*/, int /*levelUpExp*/) {}
    // Refreshes the race start button after the try-car races changed.
    virtual void UpdateTryCarState() {}
};

}  // namespace game
