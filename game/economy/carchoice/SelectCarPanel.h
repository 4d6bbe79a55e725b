#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/core/data/CarItem.h"
#include "game/core/ui/BasePanel.h"
#include "game/core/ui/PopAnimation.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// One car of the picker's carousel: its picture in full colour once the level is reached, a
// black silhouette with a lock before.
class SelectItem : public engine::Component {
  public:
    CarItem carItem;
    engine::Ref<engine::RectTransform> recttrans;
    engine::Ref<engine::Image> Img;
    engine::Ref<engine::GameObject> lockImg;
    // True once the car level is reached.
    bool isLock = false;

    // Fills the entry: picture 190 wide at its own proportions, placed at `pos`.
    void SetItem(const engine::SpriteRef& sprite, bool islock, engine::Vector2 pos,
                 const CarItem& caritem);
    // Shows the car as reached.
    void UnLockCar();

  private:
    void ShowLock();
};

// The race-car picker: a horizontal carousel of the 50 car levels that snaps to the nearest car
// when the pointer is released. The centred car becomes the race car by its select button,
// when it is reached and not already the race car. The choice is the race hub's, in memory.
class SelectCarPanel : public BasePanel {
  public:
    engine::Ref<engine::Image> PanelBg;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> closeBtn;
    std::string itemCopy = "UI/SelectItem";
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Text> carLeveTxt, infoTxt, conditionTxt, currentUsedTxt;
    engine::Ref<engine::Button> selectBtn;
    // Index = car level - 1.
    std::vector<engine::Ref<SelectItem>> itemList;
    int currentCarIndex = 0;

    // Makes the 50 entries and binds the buttons, once.
    void Awake() override;
    // Snaps the strip whenever the pointer is released.
    void Update() override;

    // Opens with the race car centred (the chosen one, not a try car).
    void OnEnter() override;
    void OnExit() override;
    void UnlockCar(int carId);
    // A new highest car: it becomes the race car and the garage preview, the car picker (when
    // loaded) unlocks it, and the free-shop badge is refreshed.
    static void ShowNewHighestCar(const CarItem& car);
    void SelectBtnClick();
    // The strip comes to rest on the entry nearest the centre.
    void Snap();
    // The info lines of the centred car.
    void RefreshInfo();

  private:
    void Create();
    void Centre(int index);
    void ScaleEntry(int index, float scale);
    bool created_ = false;
    BackdropPop pop_;
};

}  // namespace game
