#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Decimal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/data/CarItem.h"
#include "game/economy/grid/Slot.h"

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
class SlotPanel : public engine::Component, public SlotGrid {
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
    // The gift box pictures by their names in the sprite library, entry type - 1 for each box
    // type. A picture is loaded (painted, then kept) when a box of its type first shows: a grid
    // is built at every start, mostly with no box on it.
    std::vector<std::string> slotBoxSprites;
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

    // Timer keys of the gift boxes (see SlotPanelBoxes.cpp) and their periods in seconds.
    static constexpr const char* kRandomBoxTimer = "RandomCreateBox";
    static constexpr const char* kSuperSupplyTimer = "SuperSupply";
    static constexpr const char* kPayPackageTimer = "PayPackage";
    static constexpr const char* kCheckADCarTimer = "CheckADCar";
    static constexpr double kRandomBoxSeconds = 20;
    static constexpr double kSuperSupplySeconds = 190;
    static constexpr double kPayPackageSeconds = 300;
    static constexpr double kCheckADCarSeconds = 0.2;

    // The grid's random source: an integer in [lo, hi). The shared generator unless set.
    std::function<int(int lo, int hi)> random;
    int Draw(int lo, int hi) override;

    // Builds the grid when the profile has loaded, reads the crit charges, starts the free and
    // super-supply box timers.
    void Awake() override;
    // Brings back the boxes and owed free cars of the last run; starts the paid-package box
    // timer when the paid offers are on.
    void Start() override;
    void OnDestroy() override;
    // The developer keys, checked every frame while `developerKeys` is on: K one more empty
    // slot, C a car (RandomCreateCarItem), B a free box (RandomCreateBox).
    void Update() override;
    // Switched on with the tester panel (the scene builder sets it): off, a player's keyboard
    // hands out no slots, cars or boxes.
    bool developerKeys = false;

    // One more slot, with a car of level CarID when it is not 0, and all slots laid out again.
    // Nothing beyond 12 slots; a level outside 1..50 gives an empty slot.
    void SpawnNewSlotPro(int CarID);
    // The same at the earlier scale and layout (slot_layout::WidePosition), without the layout's
    // log lines. Nothing calls it.
    void SpawnNewSlot(int CarID);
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
    void FindSelectSameSlot(Slot* slot, const CarItem& item) override;
    void StopAnimSelectSameSlot() override;
    // The coin output per second of the cars on the grid, before the income multiplier.
    engine::Decimal UpdateOutccputSpeed() override;
    // The record the profile stores: one car level per cell in grid order, 0 for no car.
    std::vector<int> StoredSlotLevels() const;

    void playEffect(const engine::Vector3& pos);
    void PlaySpriteAnim(const engine::Vector3& pos, const CarItem& item) override;
    void PlayTrashPs() override;
    void StopTrashPs();
    void DiplayTrashImg() override;
    void RevertTrashImg() override;
    void RandomCreateCarItem();

    // One tick of the box timers: a free box (type 1) or a super-supply box (type 5) in a
    // random empty cell, once the highest car is above level 1.
    void RandomCreateBox();
    void SuperSupplyCreateBox();
    // One tick of the paid-package timer: an offer box of type 6 (50 %), 7 (30 %), 8 (15 %) or
    // 9 (5 %), unless the car shop is open.
    void PayPackage();
    // The race hub's free-car count grew: the new cars are owed as boxes of `boxType` (each
    // grant keeps its own type) and drop into the first empty cells every 0.2 s until none is
    // owed. The owed boxes are stored, so a restart keeps them.
    void StartCheckADCar(int boxType);
    // The box type of the grant last asked for; 0 before any.
    int adCarBoxType() const { return adCarBoxType_; }
    // The types of the free gift cars still owed, in the order they drop.
    const std::vector<int>& OwedBoxes() const { return owedBoxes_; }
    // Stores the box shown in each cell (with the profile's next save of the cars).
    void StoreBoxes() const;

  private:
    // A new slot at `scale` with its car, appended to the list; false when none was added.
    bool AddSlot(int CarID, float scale);
    // Every slot at `position` of its index and the slot count; `logPlaces` logs each place of
    // a grid of 10 slots or more.
    void LayOut(engine::Vector2 (*position)(int index, int count), bool logPlaces);
    void StartBoxTimers();
    void DropBoxInRandomCell(int boxType);
    void DeliverOwedBoxes();
    void RestoreOwedBoxes();
    void RestoreBoxes();
    bool PlaceCar(Slot& slot, int id);
    engine::Routine HideSpriteAnimLater();

    int adCarBoxType_ = 0;
    std::vector<int> owedBoxes_;
    static inline engine::Ref<SlotPanel> instance_;
};

}  // namespace game
