#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The crit pop-up: a merge jumped from one level to a much higher one. Shows both cars; its
// button closes it and shows an interstitial where the pacing has one.
class CritPanel : public BasePanel {
  public:
    engine::Ref<engine::Image> panelBg;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Image> nowImg, targetImg;
    engine::Ref<engine::Text> nowTxt, targetTxt;
    CarItem nowItem, targetItem;

    void Awake() override { Bind(); }
    void OnEnter() override;
    void OnExit() override;
    // Opens the pop-up for a merge of `currentCarId` cars that yields `targetCarId`.
    void TriggerCritCar(int currentCarId, int targetCarId);
    void GetBtnClick();

  private:
    // Finds the template's parts and binds the buttons, once: an inactive panel is first
    // woken by its own opening.
    void Bind();
    bool bound_ = false;
    BackdropPop pop_;
};

}  // namespace game
