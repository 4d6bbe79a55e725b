#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "game/core/data/CarItem.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The view of one car in a grid cell: its picture and its coin income, paid in ticks of 3 s
// (3 s / coinSpeed when the multiplier is above 1) on the game clock, each with a "+$" pop-up.
// One more view, marked isPickItemUI, is the floating copy of a dragged car and earns nothing.
class ItemUI : public engine::Component {
  public:
    static constexpr float kTick = 3.0f;
    static constexpr float kWidth = 187.0f;
    static constexpr float kCoinRise = 112.4f;
    // The pop-up's rise is shown in this many steps over its second (the tween's values at
    // them): a small text that climbs a pixel a frame would redraw the screen in every frame
    // of its rise, for every car on the grid.
    static constexpr int kRiseSteps = 30;

    CarItem item;
    engine::Ref<engine::Image> Img;
    engine::Ref<engine::RectTransform> recttrans;
    engine::SpriteRef ItemSprite;
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Text> outputcoin_text;
    engine::Ref<engine::RectTransform> outputcoin_recttrans;
    bool isFirstItem = false;
    bool isPickItemUI = false;
    // Seconds since the last coin tick, and the interval of the current tick.
    float timer = 0;
    float timeRate = kTick;

    // The car level shown.
    int ID() const { return item.ID; }

    // Shows a car row: its picture, 187 wide at the picture's aspect, and its level.
    void SetItem(const CarItem& carItem);
    // Shows what another view shows.
    void SetItem(const ItemUI& itemUI);
    void Show();
    void Hide();
    void SetLocalPosition(const engine::Vector3& position);
    // Half transparent while its car is dragged; opaque white again.
    void PickedState();
    void RevertPickState();
    // One coin tick over `time` seconds: OutputGold_second x time x coinSpeed coins.
    void ShowOutputCoin(float time);

    void Start() override;
    void Update() override;

  private:
    void ShowPicture(const engine::SpriteRef& sprite);

    // The running rise of the pop-up, stopped when the next tick starts one.
    engine::Tween coinRise_;
};

}  // namespace game
