#pragma once

#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"

namespace engine {
class Button;
}

namespace game {

// The income explainer: its layout says how the income grows; only a close button acts. Opening
// shows the banner ad and closing removes it; no animation, no sound.
class FastSpeedPanel : public BasePanel {
  public:
    engine::Ref<engine::Button> closeBtn;

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;
    void CloseBtnClick() { OnExit(); }

  private:
    bool bound_ = false;
};

}  // namespace game
