#pragma once

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// The try-car offer after three lost level races in a row: the car 15 levels above the
// highest reached (50 at most) for the next 4 level races, for a rewarded ad or 5 diamonds.
// Declined, it comes again after the next lost race.
class TryCarPanel : public BasePanel {
  public:
    static constexpr int kLevelsAbove = 15;
    static constexpr int kRaces = 4;
    static constexpr int kDiamondPrice = 5;

    engine::Ref<engine::Image> panelBg;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> Img;
    engine::Ref<engine::Text> tipTxt;
    engine::Ref<engine::GameObject> FreeBtn;
    CarItem tryCar;

    // The car level an offer `above` levels over the highest reached car gives.
    static int TryCarLevel(int maxCarLevel, int above) {
        return std::clamp(maxCarLevel + above, 1, 50);
    }

    void Awake() override { Bind(); }
    // Opens the offer. Virtual so that tests of the race hub can record the call.
    virtual void TriggerTryCar();
    // The races for a rewarded ad or for 5 diamonds; both ignored while the offer closes.
    void FreeBtnClick();
    void BuyBtnClick();
    void OnEnter() override;
    void OnExit() override;

  private:
    void Bind();
    // The tries start: the start button shows them.
    void Take();
    bool bound_ = false;
    BackdropPop pop_;
};

}  // namespace game
