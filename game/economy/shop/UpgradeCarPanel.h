#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/data/CarItem.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemUI;
class Slot;

// The upgrade offer after a coin purchase: the car just bought can become a car some levels
// higher for 5 diamonds, or for a rewarded ad where ads are shown (one of the two buttons).
// Closing leaves the bought car as it is. The offer is tied to the bought car: when that car
// has left its cell (merged, sold, moved) the offer closes without taking anything.
class UpgradeCarPanel : public BasePanel {
  public:
    static constexpr int kPrice = 5;

    engine::Ref<engine::Text> CarNameTxt;
    engine::Ref<engine::Image> carImage;
    engine::Ref<engine::Text> CarNameTxt2;
    engine::Ref<engine::Image> carImage2;
    engine::Ref<engine::Button> rewardBtn;
    engine::Ref<engine::Button> freeBtn;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Image> arrorImage;
    engine::Ref<engine::GameObject> imageStart;
    engine::Ref<engine::GameObject> imageEnd;
    CarItem carItem;
    CarItem upItem;
    engine::Ref<engine::GameObject> panelRoot;

    bool Closing() const { return pop_.Closing(); }

    void Awake() override { Bind(); }
    // Fills the offer for the bought level and the levels the roll adds (the result capped at
    // 50), ties it to the car the grid placed last, and opens it.
    void SetCar(int currentlevel, int levelUp);
    void OnEnter() override;
    void OnExit() override;
    void RewardBtnClick();
    void FreeBtnClick();
    void CloseBtnClick();

  private:
    // Finds the template's parts and binds the buttons, once: an inactive panel is first
    // woken by its own opening.
    void Bind();
    bool bound_ = false;
    // Whether the bought car still stands in its cell as bought.
    bool BoughtCarInPlace() const;
    // Turns the bought car into the upgraded one.
    void Upgrade();
    void StartArrow();

    engine::Ref<Slot> boughtSlot_;
    engine::Ref<ItemUI> boughtCar_;
    engine::Tween arrowMove_, arrowFade_;
    FadePop pop_;
};

}  // namespace game
