/*
 * Runs one cell of the merge grid, which holds a car, a gift box or nothing, or acts as the trash.
 * A drag starts in OnDrag of the source cell, which hands the car to SlotManager; OnDrop of the
 * cell under the pointer then merges, swaps, sells or moves it, and OnEndDrag clears up on the
 * source. A merge has two halves: Merge stores the sure result and starts a timer, and MergeResult
 * rolls the final level and shows it. Between them isCombining blocks further drags and changes on
 * that cell.
 */
#include "game/economy/grid/Slot.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileKeys.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/services/SoundClips.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/carchoice/SelectCarPanel.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/grid/CritPanel.h"
#include "game/economy/grid/CritRule.h"
#include "game/economy/grid/GiftRecords.h"
#include "game/economy/grid/SlotManager.h"
#include "game/economy/main/MainScreen.h"
#include "game/economy/popups/NewCarPanel.h"
#include "game/economy/popups/PopupOwed.h"
#include "game/economy/services/Seams.h"

namespace game {

namespace {
// Where a car view sits in its cell: a new view, and a view moved or swapped in.
constexpr engine::Vector2 kNewCarSeat{0, -21};
constexpr engine::Vector3 kMovedCarSeat{0, 12.9f, 0};

// The main screen's level-race button, off while a merge runs.
void SetStartButtonInteractable(bool on) {
    if (MainScreen* main = MainScreen::Loaded()) main->SetStartButtonInteractable(on);
}

// The merge tutorial is done: the race hub and the store keep it.
void EndMergeGuide() {
    engine::Log::Info("Merge tutorial done");
    // The namespace is needed: a bare EndMergeGuide() here would find this function and call
    // itself without end.
    economy::EndMergeGuide();
    engine::PlayerPrefs::SetInt(profile_keys::kIsGuide, 1);
}
}  // namespace

// Free means no car and an assigned, hidden box. A cell without a Box, such as the trash, is never
// free, and neither is one that shows a box, so this is not the plain opposite of holding a car.
bool Slot::isEmpty() const {
    if (carItemUI) return false;
    const engine::Button* box = Box.get();
    return box && !box->gameObject().activeSelf();
}

bool Slot::IsDisplayBox() const {
    const engine::Button* box = Box.get();
    return box && box->gameObject().activeSelf();
}

// Gives -1 for a cell without a car, where StoredCarLevel gives 0.
int Slot::GetItemId() const {
    return carItemUI ? carItemUI->item.ID : -1;
}

// During a merge the view still carries the old level, so the stored result is returned instead.
// When two level 5 cars merge, this gives 6 while GetItemId still gives 5, and the rolled level
// once MergeResult has it.
int Slot::StoredCarLevel() const {
    if (isCombining && mergeResultLevel_ > 0) return mergeResultLevel_;
    return carItemUI ? carItemUI->item.ID : 0;
}

// Puts a new car view into a free cell; an occupied one is left as it is. carItemUI is set last,
// so a failed creation leaves the cell free.
void Slot::CreateCarItem(const CarItem& item) {
    if (!isEmpty()) {
        engine::Log::Info("位置已被占用，创建失败");
        return;
    }
    engine::Scene* scene = gameObject().scene();
    engine::GameObject* view =
        scene ? engine::Instantiate(*scene, carItemPrefab, &transform(), false) : nullptr;
    ItemUI* car = view ? view->GetComponent<ItemUI>() : nullptr;
    if (!car) {
        engine::Log::Error("The car view template " + carItemPrefab + " carries no car view");
        // The template was instantiated but has no ItemUI, so the object is removed rather than
        // left in the cell without an owner.
        if (view) scene->DestroyImmediate(*view);
        return;
    }
    if (engine::RectTransform* rect = engine::RectTransform::Of(*view)) {
        rect->setAnchoredPosition(kNewCarSeat);
    }
    car->SetItem(item);
    carItemUI = car;
}

void Slot::DestroyCarItemUI() {
    engine::Log::Info(std::string("开始销毁：") + (isEmpty() ? "False" : "True"));
    ItemUI* car = carItemUI.get();
    if (!car) return;
    engine::Log::Info("开始销毁：---");
    // The reference goes first, so the cell no longer points at the view while it is being
    // destroyed.
    carItemUI.reset();
    if (engine::Scene* scene = gameObject().scene()) scene->DestroyImmediate(car->gameObject());
}

// Brings the view in line with the cell that now holds it. Swap relies on this, since it exchanges
// the references alone.
void Slot::ResetPosItemUI() {
    ItemUI* car = carItemUI.get();
    if (!car) return;
    car->transform().SetParent(&transform(), false);
    car->transform().setLocalPosition(kMovedCarSeat);
}

void Slot::Start() {
    BuildSelectTween();
    engine::Button* box = Box.get();
    if (!box) return;
    // A box kept from the last run may be shown before the cell's first frame.
    if (!IsDisplayBox()) box->gameObject().SetActive(false);
    BindBox();
}

// Builds the endless blink once and leaves it paused; later calls return at once. Without
// SetAutoKill(false) the tween could not be counted on for reuse. PlaySelectAnim calls this too,
// as a highlight may be asked for before Start has run.
void Slot::BuildSelectTween() {
    engine::Image* select = slotSelectImg.get();
    if (!select || selectImgTweener) return;
    selectImgTweener = engine::Tween::Fade(*select, 1.0f, 0.8f)
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Yoyo)
                           .SetAutoKill(false);
    selectImgTweener.Pause();
}

void Slot::PlaySelectAnim() {
    BuildSelectTween();
    selectImgTweener.Restart();
}

void Slot::StopSelectAnim() {
    selectImgTweener.Pause();
    // Pausing leaves the alpha wherever the blink stood, so the highlight is made transparent
    // here.
    if (engine::Image* select = slotSelectImg.get()) select->setColor({1, 1, 1, 0});
}

// Rolls how many levels a merge of cars of currentID adds. The crit counters are copied into a
// state that the rule may change, then copied back. Random numbers come from the grid's own Draw
// when there is a grid, otherwise from the shared generator.
int Slot::getUpgradeNum(int currentID) {
    crit::State state{basevalue, baseTimes, goldNum};
    SlotGrid* grid = SlotGrid::Current();
    const crit::Upgrade up =
        crit::UpgradeNum(currentID, GameData::HighestCarLevel(), state, [grid](int bound) {
            return grid ? grid->Draw(0, bound) : engine::Random::Shared().Range(0, bound);
        });
    // Compared before goldNum is overwritten below; afterwards the two would be equal and a spent
    // charge would not be stored.
    const bool spent = state.goldNum != goldNum;
    basevalue = state.basevalue;
    baseTimes = state.baseTimes;
    goldNum = state.goldNum;
    critRate = up.critRate;
    if (spent) gift_records::StoreCritCharges(goldNum);
    if (up.crit) {
        if (auto* panel = UIManager::Instance().GetPanel<CritPanel>(PanelType::CritPanel))
            panel->TriggerCritCar(currentID, up.target);
    }
    if (MainScreen* main = MainScreen::Loaded()) main->UpdateCritRateState();
    return up.levels;
}

void Slot::OnPointerDown(engine::PointerEventData&) {}

void Slot::OnPointerUp(engine::PointerEventData&) {
    ItemUI* car = carItemUI.get();
    if (!car) return;
    car->RevertPickState();
    if (SlotGrid* grid = SlotGrid::Current()) grid->DiplayTrashImg();
}

void Slot::OnDrag(engine::PointerEventData& e) {
    ItemUI* car = carItemUI.get();
    // isDrag stays set until OnEndDrag, so the pick-up happens once per drag however many drag
    // events follow. A car in the middle of a merge cannot be picked up.
    if (!car || isDrag || isCombining) return;
    SlotManager* drag = SlotManager::Instance();
    if (!drag) return;
    isDrag = true;
    drag->PickUpItem(*car, *this, e.position);
    SlotGrid* grid = SlotGrid::Current();
    if (grid) grid->FindSelectSameSlot(this, car->item);
    car->PickedState();
    if (grid) grid->RevertTrashImg();
}

void Slot::OnEndDrag(engine::PointerEventData&) {
    // Called on the cell where the drag began, which may have lost its car by now, so the flag is
    // cleared without looking at the car.
    isDrag = false;
    SlotManager* drag = SlotManager::Instance();
    // Covers a release where no cell took the drop: the pick is still open and is ended here.
    if (drag && drag->isPickedItem) drag->DropDownItem();
    if (SlotGrid* grid = SlotGrid::Current()) grid->StopAnimSelectSameSlot();
}

// Settles a drop on this cell. A level 5 car on another level 5 merges, on a level 3 it swaps, on
// the trash it is sold and on a free cell it moves. On a cell showing a gift box nothing happens,
// because isEmpty is false there. Each of these paths ends in finish().
void Slot::OnDrop(engine::PointerEventData&) {
    SlotManager* drag = SlotManager::Instance();
    SlotGrid* grid = SlotGrid::Current();
    auto finish = [&] {
        if (drag) drag->DropDownItem();
        if (grid) grid->StopAnimSelectSameSlot();
    };
    if (!drag || !drag->isPickedItem) {
        if (grid) grid->StopAnimSelectSameSlot();
        return;
    }
    ItemUI* dragged = drag->PickItemUI.get();
    Slot* source = drag->pickSlot.get();
    if (!dragged || !source || source->carItemUI.get() != dragged) {
        // The dragged car left its cell meanwhile; nothing to drop.
        finish();
        return;
    }
    ItemUI* target = carItemUI.get();
    const int level = dragged->item.ID;
    if (target && target->item.ID == level) {
        engine::Log::Info("合成");
        // target == dragged means the car was let go over its own cell, which ends the drag
        // without a message.
        if (level >= kMaxCarLevel || target == dragged || isCombining) {
            if (target != dragged) {
                TipManager::Toast("无法合成更高等级车辆");
                engine::Log::Info("已是最高级车辆，无法合成更高等级车辆");
            }
        } else {
            Merge(*source);
        }
    } else if (target && !isTrash) {
        // No swap during a merge: MergeResult upgrades whatever car is in the cell when the timer
        // ends, so it would raise the wrong one.
        if (!isCombining) Swap(*source);
    } else if (target || isTrash) {
        Sell(*source, *dragged);
    } else if (isEmpty()) {
        Move(*source, *dragged);
    }
    finish();
}

// Both cells hold a car here. The references change places first, then each cell seats the view it
// now holds. The cars on the grid stay the same, so no new income is announced.
void Slot::Swap(Slot& source) {
    engine::Log::Info("交换位置");
    std::swap(carItemUI, source.carItemUI);
    source.ResetPosItemUI();
    ResetPosItemUI();
}

// Takes the car over from the source cell. Keeping the world position in SetParent has no lasting
// effect, since the seat is set right after.
void Slot::Move(Slot& source, ItemUI& dragged) {
    engine::Log::Info("移动");
    carItemUI = &dragged;
    dragged.transform().SetParent(&transform(), true);
    dragged.transform().setLocalPosition(kMovedCarSeat);
    source.carItemUI.reset();
}

void Slot::Sell(Slot& source, ItemUI& dragged) {
    engine::Log::Info("销毁");
    // Emptied before the income is counted below, so that the sold car is no longer found in its
    // cell.
    source.carItemUI.reset();
    if (GameData* profile = GameData::Instance()) profile->OutputCoin(dragged.item.Sell_Gold);
    ProcessEventBus().DispatchEvent(events::kUpdateCoin, GameData::CoinTotal());
    // Out of sight and out of the income at once; the object goes at the end of the frame.
    dragged.gameObject().SetActive(false);
    // Destroy, not DestroyImmediate: the drag still refers to this view until finish() has run in
    // OnDrop.
    if (engine::Scene* scene = gameObject().scene()) scene->Destroy(dragged.gameObject());
    SlotGrid* grid = SlotGrid::Current();
    if (grid) grid->PlayTrashPs();
    ProcessEventBus().DispatchEvent(events::kOutputSpeed,
                                    grid ? grid->UpdateOutccputSpeed() : engine::Decimal());
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clips::kBuyCar);
    // The coins (stored at once) and the grid without the car reach the store in one frame.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

// Needs a car here and one of the same level in source, below kMaxCarLevel, and no merge running;
// OnDrop checks this. This cell's car stays and is upgraded later, the source's car is destroyed.
void Slot::Merge(Slot& source) {
    ItemUI& target = *carItemUI;
    const int level = target.item.ID;
    isCombining = true;
    // Stored at once: a run that ends before the result shows keeps the merged car, and the
    // highest car level it reaches with the new car's pop-up owed.
    mergeResultLevel_ = level + 1;
    // Read before maxCarLevel is raised, because MergeResult compares with it. With a highest
    // level of 5, merging two level 5 cars stores 6 now; compared with that 6, a result of 6 would
    // no longer count as new.
    highestBeforeMerge_ = GameData::HighestCarLevel();
    if (GameData* profile = GameData::Instance(); profile && level + 1 > highestBeforeMerge_) {
        profile->maxCarLevel = level + 1;
        popup_owed::StoreNewCar(level + 1);
    }
    SetStartButtonInteractable(false);
    SlotGrid* grid = SlotGrid::Current();
    if (grid) grid->PlaySpriteAnim(target.transform().position(), target.item);
    ProcessEventBus().DispatchEvent(events::kGetExp, target.item.Merge_Exp);
    // Two level 1 cars send just the 1 below; two level 5 cars send 6 and then 1.
    if (level + 1 > 2) ProcessEventBus().DispatchEvent(events::kUpdateMission, level + 1);
    ProcessEventBus().DispatchEvent(events::kUpdateMission, 1);
    // A plain timer: the setter does nothing and the completion counts. The link ends it with this
    // cell, so the callback does not run on a destroyed Slot.
    mergeTween_ = engine::Tween::Value(0.0f, 1.0f, kMergeSeconds, [](float) {})
                      .SetLink(*this)
                      .OnComplete([this] { MergeResult(); });
    if (!economy::MergeGuideDone()) EndMergeGuide();
    source.DestroyCarItemUI();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI(clips::kMerge);
    // Saved last, with the source emptied and mergeResultLevel_ set, so the store gets one car of
    // the next level instead of the two old ones.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
}

void Slot::MergeResult() {
    ItemUI* target = carItemUI.get();
    // The car left during the merge: the locks are released and nothing is rolled. The leftover
    // mergeResultLevel_ does no harm, as StoredCarLevel reads it only while isCombining is set.
    if (!target) {
        isCombining = false;
        SetStartButtonInteractable(true);
        return;
    }
    const int level = target->item.ID;
    // The view still has the level from before the merge, so the roll is added to that: level 5
    // and a roll of 2 give 7.
    const int result = level + getUpgradeNum(level);
    mergeResultLevel_ = result;
    if (const CarItem* row = FindCarRow(result)) {
        target->SetItem(*row);
        SlotGrid* grid = SlotGrid::Current();
        ProcessEventBus().DispatchEvent(events::kOutputSpeed,
                                        grid ? grid->UpdateOutccputSpeed() : engine::Decimal());
        // Measured against the level before the merge, since Merge has already raised the stored
        // one. From a highest level of 5, a result of 7 is new and replaces the 6 stored earlier;
        // std::max keeps the stored level from dropping.
        if (result > highestBeforeMerge_) {
            if (GameData* profile = GameData::Instance())
                profile->maxCarLevel = std::max(result, GameData::HighestCarLevel());
            SelectCarPanel::ShowNewHighestCar(*row);
            if (auto* pop = UIManager::Instance().GetPanel<NewCarPanel>(PanelType::NewCarPanel)) {
                pop->OnEnter();
                pop->SetNewCar(*row);
            }
        }
    }
    // Saved while isCombining and mergeResultLevel_ are still set, so StoredCarLevel answers with
    // the rolled level. They are cleared afterwards, and from then on the view's own level counts.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    SetStartButtonInteractable(true);
    isCombining = false;
    mergeResultLevel_ = 0;
}

}  // namespace game
