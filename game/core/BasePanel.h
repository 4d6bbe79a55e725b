#pragma once

#include "engine/scene/Component.h"

namespace game {

// The component that drives a panel; the panel manager makes it from the panel's template.
class BasePanel : public engine::Component {
  public:
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void UpdatePanel() {}
    // The coin total changed.
    virtual void UpdateCoin(double /*coin*/) {}
};

}  // namespace game
