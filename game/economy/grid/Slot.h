#pragma once

#include <string>

#include "engine/base/Decimal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/data/CarItem.h"
#include "game/economy/grid/ItemUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Slot;

// What a cell asks of the grid it lies in, so that the cell needs not include the grid (the
// grid, SlotPanel, includes the cell and implements this).
class SlotGrid {
  public:
    // The scene's grid; null without one.
    static SlotGrid* Current();
    // The grid's random draw in [lo, hi).
    virtual int Draw(int lo, int hi) = 0;
    // The picked car's partners light up, and stop again.
    virtual void FindSelectSameSlot(Slot* slot, const CarItem& item) = 0;
    virtual void StopAnimSelectSameSlot() = 0;
    // The grid's income per second before the boosts.
    virtual engine::Decimal UpdateOutccputSpeed() = 0;
    // The merge flash over the cell at `pos`, and the trash cell's puff.
    virtual void PlaySpriteAnim(const engine::Vector3& pos, const CarItem& item) = 0;
    virtual void PlayTrashPs() = 0;
    // The trash cell's picture while no car is picked, and while one is.
    virtual void DiplayTrashImg() = 0;
    virtual void RevertTrashImg() = 0;

  protected:
    ~SlotGrid() = default;
};

// One cell of the merge grid. It holds nothing, one car or one gift box; the trash cell beside
// the grid (isTrash) sells what is dropped on it. A cell takes the drag of its car and the drop
// of a car dragged from another cell:
//   same level below 50: merge into the next level (the result shows 0.4 s of game time later,
//     but is stored at once, so the profile never loses the car);
//   another level: swap; an empty cell: move; the trash: sell for Sell_Gold.
// A cell under a running merge refuses merges and swaps and cannot be dragged.
class Slot : public engine::Component,
             public engine::IPointerDownHandler,
             public engine::IPointerUpHandler,
             public engine::IDragHandler,
             public engine::IEndDragHandler,
             public engine::IDropHandler {
  public:
    static constexpr int kMaxCarLevel = 50;
    static constexpr float kMergeSeconds = 0.4f;

    // The template of the car view.
    std::string carItemPrefab = "UI/CarItem";
    engine::Ref<ItemUI> carItemUI;
    engine::Ref<engine::Image> slotSelectImg;
    engine::Tween selectImgTweener;
    bool isDrag = false;
    bool isTrash = false;
    bool isCombining = false;
    engine::Ref<engine::Button> Box;
    engine::Ref<engine::Image> boxImg;
    // Where a dropping box starts and lands, in the cell's space.
    engine::Vector2 boxStart{0, 320};
    engine::Vector2 boxEnd{0, 0};
    int isbox = 1;
    float critRate = 2;
    // The crit state of merges: pity counter, its step and the charges left.
    static inline int basevalue = 0;
    static inline int baseTimes = 1;
    static inline int goldNum = 0;

    // No car and a box object that is not shown. A cell without a box object is never empty.
    bool isEmpty() const;
    bool IsDisplayBox() const;
    // The car level in the cell; -1 without a car.
    int GetItemId() const;
    // The car level the profile stores for the cell: a running merge's result, else the car
    // shown, else 0.
    int StoredCarLevel() const;

    // Puts a new car view into an empty cell; refused with a log line when it is occupied.
    void CreateCarItem(const CarItem& item);
    // Removes the car view at once.
    void DestroyCarItemUI();
    // Re-seats the car view after a move or swap.
    void ResetPosItemUI();
    void PlaySelectAnim();
    void StopSelectAnim();
    // Levels a merge of two cars of `currentID` adds: 1, or more on a crit (which opens the
    // crit pop-up). Spends a crit charge while any are left; the charges left are stored.
    int getUpgradeNum(int currentID);

    // Gift boxes. Types 1 to 4 hold a car (1 and 3 from the free-car table, 2 and 4 from the
    // ad-car table) and open by themselves 10 s after they land; 5 to 9 open an offer panel.
    static bool IsCarBox(int boxType) { return boxType >= 1 && boxType <= 4; }
    // Drops a box into the cell: it falls from boxStart to boxEnd in 0.2 s of game time.
    void AddBox(int boxType);
    // Shows a box that has landed already (a box kept from the last run).
    void ShowLandedBox(int boxType);
    // Opens the shown box: a car in the cell, or the box's offer panel.
    void ClickBox();
    // The key of the cell's timer that opens a landed car box.
    std::string DelayOpenKey() const;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrop(engine::PointerEventData& e) override;

  private:
    void BuildSelectTween();
    void Merge(Slot& source);
    void MergeResult();
    void Swap(Slot& source);
    void Move(Slot& source, ItemUI& dragged);
    void Sell(Slot& source, ItemUI& dragged);
    void BindBox();
    void ShowBox(int boxType);
    void BoxLanded();

    int mergeResultLevel_ = 0;
    // The highest car level before the running merge raised it at its drop.
    int highestBeforeMerge_ = 0;
    engine::Tween mergeTween_;
    engine::Tween boxFall_, boxIdle_;
    bool boxBound_ = false;
};

}  // namespace game
