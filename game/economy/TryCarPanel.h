#pragma once

#include "game/core/ui/BasePanel.h"

namespace game {

// The try-car offer after repeated lost level races.
class TryCarPanel : public BasePanel {
  public:
    virtual void TriggerTryCar() {}
};

}  // namespace game
