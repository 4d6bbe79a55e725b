#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"
#include "game/economy/popups/RewardPopUp.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The new-car pop-up: a car of a new highest level. Cars of levels 1 to 6 bring their free
// diamonds (newcar_diamond); from level 7 the pop-up offers twice newcar_addiamond for a
// rewarded ad instead (none in the review build), and its button only closes it. The car is
// stored as owed (popup_owed) from the frame it is stored as the highest car to the frame its
// pop-up is collected, closed or paid by the ad, so a start after a quit shows it again; each
// fill pays at most once.
class NewCarPanel : public RewardPopUp {
  public:
    static constexpr int kAdOfferLevel = 7;
    static constexpr int kTimePropLevel = 10;

    engine::Ref<engine::Text> CarNameTxt, CarBilityTxt;
    engine::Ref<engine::Image> carImage;
    engine::Ref<engine::GameObject> diamondReward, freeDiamondReward;
    engine::Ref<engine::Text> diamondrewardTxt, freeDiamondrewardTxt;
    engine::Ref<engine::Button> rewardBtn, freeBtn;
    bool isBigSeven = false;
    int diamondreward = 0;

    void SetNewCar(const CarItem& carItem);
    // Fills the open pop-up for a car an earlier run left owed.
    void ShowOwed(const CarItem& carItem);
    void RewardBtnClick();
    void FreeBtnClick();
    void CloseBtnClick();

  protected:
    void BindParts() override;

  private:
    void Fill(const CarItem& carItem);
    void FlyDiamonds() const;

    // This fill's diamonds are paid (by the collect or the ad).
    bool paid_ = false;
};

}  // namespace game
