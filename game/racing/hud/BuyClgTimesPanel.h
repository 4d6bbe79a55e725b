#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

// The challenge-ticket pop-up, opened by the main screen when the endless challenge has no
// ticket left: one ticket for 10 diamonds or for a rewarded ad. Its ad button always shows (it
// does not follow the review build's ad gate). Every ticket is saved with the profile at once.
class BuyClgTimesPanel : public BasePanel {
  public:
    static constexpr int kPrice = 10;

    // Scene values: the dimming backdrop, the dialog box, the three buttons.
    engine::Ref<engine::Image> recttransImg;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> buyBtn, freeBtn, closeBtn;

    void Awake() override { Bind(); }
    // Dims in, pops the box and shows the banner.
    void OnEnter() override;
    // Dims out and shrinks the box, then hides; closes the banner.
    void OnExit() override;
    // A ticket for 10 diamonds; with fewer only the toast "钻石不足". Ignored while closing.
    void BuyBtnClick();
    // A ticket for a rewarded ad; paid once per ad, when it pays. Ignored while closing.
    void FreeBtnClick();
    void CloseBtnClick() { OnExit(); }

  private:
    void Bind();
    // One more ticket, stored; the main screen's challenge button follows.
    void AddTicket();
    bool bound_ = false;
    BackdropPop pop_;
};

}  // namespace game
