#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The crit machine: 20 crit charges (a higher crit chance and a pity counter that fills three
// times as fast) for diamonds or a rewarded ad. A purchase replaces the charges left; the
// charges are stored with the diamonds at once, so a restart keeps both.
class CritMechinePanel : public BasePanel {
  public:
    engine::Ref<engine::Image> panelBg;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> diamondTxt;
    // The price in diamonds, set at each opening.
    int diamondNum = 0;
    engine::Ref<engine::GameObject> videoBtn;

    void Awake() override { Bind(); }
    void OnEnter() override;
    void OnExit() override;
    // The charges for diamonds or for a rewarded ad; both ignored while closing.
    void BuyBtnClick();
    void VideoBtnClick();
    void CloseBtnClick();

  private:
    // Finds the template's parts and binds the buttons, once: an inactive panel is first
    // woken by its own opening.
    void Bind();
    bool bound_ = false;
    // 20 charges, stored, and the main screen's crit indicator refreshed.
    void Charge();
    BackdropPop pop_;
};

}  // namespace game
