#pragma once

#include "game/core/ui/BasePanel.h"

namespace game {

// Tasks and achievements.
class TaskPanel : public BasePanel {
  public:
    // One step of task progress by its code.
    virtual void UpdateMissionState(int /*code*/) {}
};

}  // namespace game
