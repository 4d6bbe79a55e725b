#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/BasePanel.h"
#include "game/core/CarItem.h"
#include "game/core/PopAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The new-car pop-up: a car of a new highest level. Cars of levels 1 to 6 bring their free
// diamonds (newcar_diamond); from level 7 the pop-up offers twice newcar_addiamond for a
// rewarded ad instead (none in the review build), and its button only closes it.
class NewCarPanel : public BasePanel {
  public:
    static constexpr int kAdOfferLevel = 7;
    static constexpr int kTimePropLevel = 10;

    engine::Ref<engine::Text> coinTxt, currencyTxt, diamondTxt;
    engine::Ref<engine::Text> CarNameTxt, CarBilityTxt;
    engine::Ref<engine::Image> carImage;
    engine::Ref<engine::GameObject> diamondReward, freeDiamondReward;
    engine::Ref<engine::Text> diamondrewardTxt, freeDiamondrewardTxt;
    engine::Ref<engine::Button> rewardBtn, freeBtn;
    bool isBigSeven = false;
    int diamondreward = 0;
    engine::Ref<engine::GameObject> panelRoot;

    bool Closing() const { return pop_.Closing(); }

    void Awake() override { Bind(); }
    void OnEnable() override;
    void OnEnter() override;
    void OnExit() override;
    void UpdateCoin(double coinnum) override;

    void SetNewCar(const CarItem& carItem);
    void RewardBtnClick();
    void FreeBtnClick();
    void CloseBtnClick();

  private:
    // Finds the template's parts and binds the buttons, once: an inactive panel is first
    // woken by its own opening.
    void Bind();
    bool bound_ = false;
    void FlyDiamonds() const;
    FadePop pop_;
};

}  // namespace game
