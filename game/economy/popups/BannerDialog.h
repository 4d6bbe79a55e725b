#pragma once

#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"

namespace engine {
class Button;
}

namespace game {

// A dialog whose only control is its close button: opening shows the banner ad and closing
// removes it; no animation, no sound.
class BannerDialog : public BasePanel {
  public:
    engine::Ref<engine::Button> closeBtn;

    // Binds the close button, once.
    void Awake() override;
    void OnEnter() override;
    void OnExit() override;
    void CloseBtnClick() { OnExit(); }

  private:
    bool bound_ = false;
};

}  // namespace game
