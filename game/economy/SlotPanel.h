#pragma once

#include <string>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/core/data/CarItem.h"
#include "game/economy/Slot.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The merge grid of the main screen: up to 12 cells, built once from the stored slot record
// (by whichever of the profile's load and the grid's creation comes second), laid out in rows,
// and every grid-wide question: free cells, the lowest car, a pair of equal cars, the income
// per second. Slots are never removed.
class SlotPanel : public engine::Component {
  public:
    static constexpr int kMaxSlots = 12;
    static constexpr float kSlotScale = 0.8f;

    // The one grid; null before it is created or once it is gone.
    static SlotPanel* Instance() { return instance_.get(); }
    // The grid has been built from the stored slot record; never reset during a run.
    static inline bool hasInited = false;
    // Builds the grid's slots from the stored slot record's levels, once: whichever of the
    // profile's load and the grid's creation comes second does it. Without a grid, nothing
    // (and the grid to come builds them).
    static void FillOnce(const std::vector<int>& levels);

    // The cells in grid order.
    std::vector<engine::Ref<Slot>> slotList;
    // Template of one cell; cells go under `slotRoot` (the grid itself when unset).
    std::string slotPrefab = "UI/Slot";
    engine::Ref<engine::GameObject> slotRoot;
    engine::Ref<engine::GameObject> effObj;
    engine::Ref<engine::CanvasGroup> trashObj;
    std::vector<engine::SpriteRef> slotBoxSprites;
    // The objects of the sale effect.
    std::vector<engine::Ref<engine::GameObject>> trashPs;
    engine::Ref<engine::GameObject> spriteAnim;
    engine::Ref<engine::Image> spriteLeft, spriteRight;
    engine::Ref<engine::RectTransform> spriteLeftRecttrans, spriteRightRecttrans;
    std::vector<engine::Ref<Slot>> notEmptySlotList;
    std::vector<engine::Ref<Slot>> sameNotSelfSlots;
    engine::Ref<Slot> currentCreateSlot;
    // The floating copy of a dragged car and the rectangle it moves in, handed to SlotManager.
    engine::Ref<ItemUI> pickItem;
    engine::Ref<engine::RectTransform> pickArea;

    void Awake() override;
    void OnDestroy() override;
    // Developer keys K (a slot), C (a car); only in a debug build.
    void Update() override;

    // One more slot, with a car of level CarID when it is not 0, and all slots laid out again.
    // Nothing beyond 12 slots; a level outside 1..50 gives an empty slot.
    void SpawnNewSlotPro(int CarID);
    // A car of level `id` in a random empty cell; false (with the toast "没有多余空位") when no
    // cell is empty.
    bool CreateCarItemByID(int id);
    // The same in the first empty cell.
    bool CreateCarItemGuide(int id);
    bool CheckHaveEmpty();
    bool IsHaveEmptySlot() const;
    std::vector<Slot*> FindEmptySlot() const;
    std::vector<Slot*> FindNotEmptySlot() const;
    // The cell of the lowest car (the last of equal ones).
    Slot* FindMinCarSlot() const;
    int FindMaxIdInNotEmptySlot() const;
    // A pair of cells with equal cars below level 50, or fewer than two cells.
    std::vector<Slot*> FindSameSlot() const;
    std::vector<Slot*> FindSameSlot(const CarItem& item) const;
    // Pulses every other cell holding a car of item's level.
    void FindSelectSameSlot(Slot* slot, const CarItem& item);
    void StopAnimSelectSameSlot();
    // The coin output per second of the cars on the grid, before the income multiplier.
    engine::Decimal UpdateOutccputSpeed();
    // The record the profile stores: one car level per cell in grid order, 0 for no car.
    std::vector<int> StoredSlotLevels() const;

    void playEffect(const engine::Vector3& pos);
    void PlaySpriteAnim(const engine::Vector3& pos, const CarItem& item);
    void PlayTrashPs();
    void StopTrashPs();
    void DiplayTrashImg();
    void RevertTrashImg();
    void RandomCreateCarItem();
    // Starts delivering the free cars the race hub owes as gift boxes of `boxType`.
    void StartCheckADCar(int boxType) { adCarBoxType_ = boxType; }
    // The box type of the delivery last asked for; 0 before any.
    int adCarBoxType() const { return adCarBoxType_; }

  private:
    void LayOut();
    bool PlaceCar(Slot& slot, int id);
    engine::Routine HideSpriteAnimLater();

    int adCarBoxType_ = 0;
    static inline engine::Ref<SlotPanel> instance_;
};

}  // namespace game
