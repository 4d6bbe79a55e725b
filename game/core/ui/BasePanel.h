#pragma once

#include "engine/scene/Component.h"

namespace game {

// The component that drives a panel. The panel manager makes it from the panel's template;
// callers then open it with OnEnter, and the panel hides itself in OnExit.
class BasePanel : public engine::Component {
  public:
    // Shows the panel.
    virtual void OnEnter() {}
    // Hides the panel.
    virtual void OnExit() {}
    // Refreshes the panel.
    virtual void UpdatePanel() {}
    // The coin total changed.
    virtual void UpdateCoin(double /*coin*/) {}
};

}  // namespace game
