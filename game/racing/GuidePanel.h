#pragma once

#include "engine/scene/Component.h"

namespace game {

// The first-race tutorial overlay. The tutorial itself comes with its own panels; until then the
// race reports to these entries and nothing is shown.
class GuidePanel : public engine::Component {
  public:
    // Starts the first-race tutorial (a new player).
    virtual void FirstGuideAnim() {}
    // The tutorial race (level 1) was lost.
    virtual void GameFail() {}
    // A race was won.
    virtual void GameSuccess() {}
};

}  // namespace game
