#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/services/TimerService.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The x2 income boost offer: 150 s more of the boost for 3 diamonds, or for a rewarded ad where
// ads are shown; grants add up to a day ahead. While open it shows the time left, as a clock and
// as a bar that is full from 30 minutes on, refreshed every second from the stored end, so
// grants made elsewhere show at the next tick.
class UpSpeedPanel : public BasePanel {
  public:
    static constexpr const char* kShowTimeTimer = "UpSpeedPanelShowTime";

    engine::Ref<engine::Button> rewardBtn, doubleBtn, closeBtn;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Slider> timeSlider;
    engine::Ref<engine::GameObject> panelRoot;

    bool Closing() const { return pop_.Closing(); }

    void Awake() override { Bind(); }
    void OnDestroy() override;
    // Shows the time left, starts the 1 s clock, pops in and shows the ad button where ads are.
    void OnEnter() override;
    // Pops out and stops the clock; ignored while closing.
    void OnExit() override;
    // The time left to the stored end of the x2 boost (none stored: nothing left).
    void SyncTime(const TimerArgs& args = {});
    // Ignored while closing. The diamonds are checked when pressed: fewer than 3 only toast
    // "钻石不足"; with the boost already ending a day ahead, the purchase would add nothing and
    // only toasts income::kBoostFullText.
    void RewardBtnClick();
    void DoubleBtnClick();
    void CloseBtnClick();

  private:
    void Bind();
    bool bound_ = false;
    FadePop pop_;
};

}  // namespace game
