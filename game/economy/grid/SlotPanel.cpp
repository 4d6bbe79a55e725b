/*
 * Keeps the list of the grid's cells: fills it from a record of car levels, lays all cells out
 * again when one is added, and searches it for empty, matching, lowest or highest cells. PlaceCar
 * puts a car into an empty cell and sends out the new income, while the SlotGrid methods serve the
 * cells with highlights, merge and trash effects and the income sum. An occupied cell may hold
 * only a gift box, so code that needs a car's level tests carItemUI first.
 */
#include "game/economy/grid/SlotPanel.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/profile/GameData.h"
#include "game/core/profile/ProfileText.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/ui/TipManager.h"
#include "game/core/util/TextForm.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/grid/GiftRecords.h"
#include "game/economy/grid/SlotLayout.h"
#include "game/economy/grid/SlotManager.h"

namespace game {

SlotGrid* SlotGrid::Current() {
    return SlotPanel::Instance();
}

void SlotPanel::Awake() {
    // Set before the profile is asked to build the grid, since FillOnce finds the grid through
    // Instance() and spawns nothing without one.
    instance_ = this;
    if (engine::GameObject* anim = spriteAnim.get()) {
        engine::Transform& t = anim->transform();
        // The first child is the left half of the merge animation and the second the right;
        // without both, PlaySpriteAnim has no halves to move.
        if (t.childCount() >= 2) {
            spriteLeft = t.GetChild(0)->gameObject().GetComponent<engine::Image>();
            spriteRight = t.GetChild(1)->gameObject().GetComponent<engine::Image>();
            spriteLeftRecttrans = engine::RectTransform::Of(t.GetChild(0)->gameObject());
            spriteRightRecttrans = engine::RectTransform::Of(t.GetChild(1)->gameObject());
        }
    }
    // The drag runs in SlotManager, which needs the floating copy and the rectangle it moves in;
    // without the copy a pick is recorded but nothing is shown.
    if (SlotManager* drag = SlotManager::Instance()) {
        drag->pickItem = pickItem;
        drag->canvaRecttrans = pickArea;
    }
    // The profile builds the grid once it has loaded; without it the grid waits.
    if (GameData* profile = GameData::Instance(); profile && !hasInited) profile->InitSlotPanel();
    // The charges are a static of Slot shared by its cells, so one load serves the whole grid.
    Slot::goldNum = gift_records::LoadCritCharges();
    RestoreOwedBoxes();
    StartBoxTimers();
}

int SlotPanel::Draw(int lo, int hi) {
    // Callers use the result as an index, so a function set in `random` must also stay below hi.
    return random ? random(lo, hi) : engine::Random::Shared().Range(lo, hi);
}

void SlotPanel::FillOnce(const std::vector<int>& levels) {
    SlotPanel* grid = Instance();
    if (!grid) {
        // Cleared so that a later call, made once a grid exists, still fills it.
        hasInited = false;
        return;
    }
    // Both sides call this; only the first call with a grid builds the slots.
    if (hasInited) return;
    engine::Log::Info("planeInfo " + profile_text::FormatSlotRecord(levels));
    // Each level adds one cell, 0 an empty one, so the record's length sets the grid's size;
    // levels past kMaxSlots are dropped by AddSlot.
    for (int level : levels)
        grid->SpawnNewSlotPro(level);
    hasInited = true;
}

void SlotPanel::OnDestroy() {
    // A newer grid may have taken over instance_ in its Awake; the end of the old one must then
    // neither clear it nor allow a second fill.
    if (instance_.get() != this) return;
    instance_.reset();
    // The grid of a scene built again (after a reload) fills from the saved record again.
    hasInited = false;
}

void SlotPanel::Update() {
    if (!developerKeys) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) SpawnNewSlotPro(0);
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) RandomCreateCarItem();
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) RandomCreateBox();
}

void SlotPanel::SpawnNewSlotPro(int CarID) {
    // All cells are placed again, because a position depends on the count: with 4 cells, index 2
    // sits at (-100, -95), and a fifth cell moves it to (200, 95).
    if (AddSlot(CarID, kSlotScale)) LayOut(slot_layout::Position, true);
}

void SlotPanel::SpawnNewSlot(int CarID) {
    if (AddSlot(CarID, slot_layout::kWideScale)) LayOut(slot_layout::WidePosition, false);
}

bool SlotPanel::AddSlot(int CarID, float scale) {
    if (static_cast<int>(slotList.size()) >= kMaxSlots) return false;
    engine::Scene* scene = gameObject().scene();
    if (!scene) return false;
    engine::GameObject* parent = slotRoot ? slotRoot.get() : &gameObject();
    engine::GameObject* cell = engine::Instantiate(*scene, slotPrefab, &parent->transform(), false);
    // Named before the cell joins the list, so the names start at Slot0 and match the list index.
    if (cell) cell->setName("Slot" + std::to_string(slotList.size()));
    Slot* slot = cell ? cell->GetComponent<Slot>() : nullptr;
    if (!slot) {
        engine::Log::Error("The slot template " + slotPrefab + " carries no slot");
        // A cell without a Slot would otherwise stay in the scene with nothing in slotList
        // pointing to it.
        if (cell) scene->DestroyImmediate(*cell);
        return false;
    }
    cell->transform().setLocalScale({scale, scale, scale});
    // A bad level or a missing row costs only the car: the cell is still added, so the later
    // levels of the record keep their places.
    if (CarID != 0) {
        if (CarID < 1 || CarID > Slot::kMaxCarLevel) {
            engine::Log::Warning("Slot record: " + std::to_string(CarID) +
                                 " is not a car level; the slot starts empty");
        } else if (const CarItem* row = FindCarRow(CarID)) {
            slot->CreateCarItem(*row);
        }
    }
    slotList.emplace_back(slot);
    return true;
}

void SlotPanel::LayOut(engine::Vector2 (*position)(int index, int count), bool logPlaces) {
    const int count = static_cast<int>(slotList.size());
    for (int i = 0; i < count; ++i) {
        Slot* slot = slotList[static_cast<size_t>(i)].get();
        // A cell that is gone is skipped but still counts, so the others keep the places of their
        // indexes.
        if (!slot) continue;
        const engine::Vector2 pos = position(i, count);
        if (engine::RectTransform* rect = engine::RectTransform::Of(slot->gameObject())) {
            rect->setAnchoredPosition(pos);
        }
        if (logPlaces && count >= 10) {
            engine::Log::Info("方格D数量：ID:" + std::to_string(i) + "坐标：(" + ToText(pos.x) +
                              ", " + ToText(pos.y) + ")");
        }
    }
}

bool SlotPanel::PlaceCar(Slot& slot, int id) {
    const CarItem* row = FindCarRow(id);
    if (!row) return false;
    slot.CreateCarItem(*row);
    // CreateCarItem returns nothing, so the view tells whether it worked. That holds only for a
    // cell that was empty before, as the callers pass; a car already there would count as success.
    if (!slot.carItemUI) return false;
    ProcessEventBus().DispatchEvent(events::kOutputSpeed, UpdateOutccputSpeed());
    return true;
}

bool SlotPanel::CreateCarItemByID(int id) {
    const std::vector<Slot*> empty = FindEmptySlot();
    if (empty.empty()) {
        TipManager::Toast("没有多余空位");
        engine::Log::Info("");
        return false;
    }
    // The upper bound is exclusive: 3 empty cells give 0, 1 or 2. The check above keeps the range
    // from being empty.
    Slot* slot = empty[static_cast<size_t>(Draw(0, static_cast<int>(empty.size())))];
    if (!PlaceCar(*slot, id)) return false;
    currentCreateSlot = slot;
    return true;
}

// Takes the first empty cell in list order instead of drawing one, so the place is predictable,
// and leaves currentCreateSlot as it was.
bool SlotPanel::CreateCarItemGuide(int id) {
    const std::vector<Slot*> empty = FindEmptySlot();
    if (empty.empty()) {
        TipManager::Toast("没有多余空位");
        engine::Log::Info("");
        return false;
    }
    return PlaceCar(*empty.front(), id);
}

bool SlotPanel::CheckHaveEmpty() {
    return !FindEmptySlot().empty();
}

// Gives the same answer as CheckHaveEmpty, but stops at the first empty cell and builds no list.
bool SlotPanel::IsHaveEmptySlot() const {
    for (const auto& slot : slotList) {
        if (slot && slot->isEmpty()) return true;
    }
    return false;
}

std::vector<Slot*> SlotPanel::FindEmptySlot() const {
    std::vector<Slot*> out;
    for (const auto& slot : slotList) {
        if (slot && slot->isEmpty()) out.push_back(slot.get());
    }
    return out;
}

std::vector<Slot*> SlotPanel::FindNotEmptySlot() const {
    std::vector<Slot*> out;
    for (const auto& slot : slotList) {
        if (slot && !slot->isEmpty()) out.push_back(slot.get());
    }
    return out;
}

// Among equal levels the last cell wins, because of the <=: levels 3, 1, 1 give the third cell.
// When only boxes are left, the first occupied cell is returned without a car in it, so a caller
// must test carItemUI before using the car. Null means that no cell is occupied.
Slot* SlotPanel::FindMinCarSlot() const {
    const std::vector<Slot*> occupied = FindNotEmptySlot();
    if (occupied.empty()) return nullptr;
    Slot* answer = occupied.front();
    int bound = Slot::kMaxCarLevel;
    for (Slot* slot : occupied) {
        if (!slot->carItemUI) continue;
        const int level = slot->GetItemId();
        if (level <= bound) {
            answer = slot;
            bound = level;
        }
    }
    return answer;
}

int SlotPanel::FindMaxIdInNotEmptySlot() const {
    // Also the answer for a grid without cars, so the result can be used as a car level as it is.
    int best = 1;
    for (Slot* slot : FindNotEmptySlot()) {
        engine::Log::Info(slot->gameObject().name());
        if (slot->carItemUI && slot->GetItemId() >= best) best = slot->GetItemId();
    }
    return best;
}

// Returns either nothing or exactly two cells that can merge. The pair starts at the earliest cell
// that has a partner: levels 2, 5, 5, 2 give the first and the fourth cell. Cars of the top level
// are left out, since they merge no further.
std::vector<Slot*> SlotPanel::FindSameSlot() const {
    auto mergeable = [](const Slot* s) {
        return s && s->carItemUI && s->GetItemId() < Slot::kMaxCarLevel;
    };
    for (size_t i = 0; i < slotList.size(); ++i) {
        Slot* first = slotList[i].get();
        if (!mergeable(first)) continue;
        for (size_t j = 0; j < slotList.size(); ++j) {
            Slot* partner = slotList[j].get();
            if (j != i && mergeable(partner) && partner->GetItemId() == first->GetItemId()) {
                return {first, partner};
            }
        }
    }
    return {};
}

// Unlike the search without an argument, this one returns every cell with the level, including the
// top level and the cell that `item` itself lies in.
std::vector<Slot*> SlotPanel::FindSameSlot(const CarItem& item) const {
    std::vector<Slot*> out;
    for (const auto& slot : slotList) {
        if (slot && slot->carItemUI && slot->GetItemId() == item.ID) out.push_back(slot.get());
    }
    return out;
}

void SlotPanel::FindSelectSameSlot(Slot* self, const CarItem& item) {
    // Only cells in this list are stopped by StopAnimSelectSameSlot, so that call belongs between
    // two picks; cells dropped here while lit are no longer reached by it.
    sameNotSelfSlots.clear();
    for (const auto& slot : slotList) {
        if (!slot || slot.get() == self || !slot->carItemUI) continue;
        if (slot->GetItemId() != item.ID) continue;
        sameNotSelfSlots.push_back(slot);
        slot->PlaySelectAnim();
    }
}

void SlotPanel::StopAnimSelectSameSlot() {
    for (const auto& slot : sameNotSelfSlots) {
        // A cell may have been destroyed since it was lit, so each reference is tested.
        if (slot) slot->StopSelectAnim();
    }
}

// Also rebuilds notEmptySlotList as a side effect. Cells with only a box enter that list but add
// nothing to the sum. The sum starts from zero on each call, so no earlier change to a car can
// leave it stale.
engine::Decimal SlotPanel::UpdateOutccputSpeed() {
    notEmptySlotList.clear();
    engine::Decimal sum;
    for (Slot* slot : FindNotEmptySlot()) {
        notEmptySlotList.emplace_back(slot);
        if (ItemUI* car = slot->carItemUI.get()) sum += car->item.OutputGold_second;
    }
    return sum;
}

std::vector<int> SlotPanel::StoredSlotLevels() const {
    std::vector<int> levels;
    levels.reserve(slotList.size());
    // One entry per cell in list order, 0 for a cell that is gone, which is the form FillOnce
    // takes: dropping an entry would shift the cars behind it.
    for (const auto& slot : slotList)
        levels.push_back(slot ? slot->StoredCarLevel() : 0);
    return levels;
}

void SlotPanel::playEffect(const engine::Vector3& pos) {
    // Nothing to see while the main screen is hidden during a race.
    if (engine::CanvasGroup::EffectiveAlpha(gameObject()) <= 0) return;
    engine::GameObject* effect = effObj.get();
    if (!effect) return;
    effect->transform().setPosition(pos);
    // Switching off first restarts an effect that is still active from an earlier call; switching
    // on alone would leave its state unchanged.
    effect->SetActive(false);
    effect->SetActive(true);
}

void SlotPanel::PlaySpriteAnim(const engine::Vector3& pos, const CarItem& item) {
    playEffect(pos);
    engine::GameObject* anim = spriteAnim.get();
    if (!anim) return;
    anim->SetActive(true);
    anim->transform().setPosition(pos);
    const engine::SpriteRef sprite = engine::SpriteLibrary::Load(item.SpritePath);
    // Keeps the picture's proportions at the fixed width: 200 by 100 pixels gives 0.5. A missing
    // picture or a zero width counts as square, which also avoids the division by zero.
    const float aspect =
        sprite && sprite->width > 0 ? static_cast<float>(sprite->height) / sprite->width : 1.0f;
    const engine::Vector2 size{ItemUI::kWidth, ItemUI::kWidth * aspect};
    // The two cars slide together from either side.
    struct Half {
        engine::Image* image;
        engine::RectTransform* rect;
        float from;
    };
    const Half halves[] = {{spriteLeft.get(), spriteLeftRecttrans.get(), -70.0f},
                           {spriteRight.get(), spriteRightRecttrans.get(), 70.0f}};
    for (const Half& half : halves) {
        if (half.image) half.image->setSprite(sprite);
        if (!half.rect) continue;
        half.rect->setSizeDelta(size);
        half.rect->setAnchoredPosition({half.from, 0});
        // A slide left over from a merge just before would otherwise move the same rectangle along
        // with the new one.
        engine::Tween::Kill(*half.rect);
        // The slide lasts 0.4 * 0.75 = 0.3 s, so the halves have met for 0.1 s when
        // HideSpriteAnimLater hides them.
        engine::Tween::AnchorPosX(*half.rect, 0, Slot::kMergeSeconds * 0.75f)
            .SetEase(engine::Ease::InQuad);
    }
    // The earlier timer must go first: with a second merge 0.3 s after the first, it would hide
    // the new animation after only 0.1 s.
    StopCoroutine("HideSpriteAnim");
    StartCoroutine("HideSpriteAnim", HideSpriteAnimLater());
}

engine::Routine SlotPanel::HideSpriteAnimLater() {
    co_await engine::wait::Seconds(Slot::kMergeSeconds);
    // Fetched again after the wait, since the object may have been destroyed meanwhile.
    if (engine::GameObject* anim = spriteAnim.get()) anim->SetActive(false);
}

void SlotPanel::PlayTrashPs() {
    for (const auto& ps : trashPs) {
        engine::GameObject* effect = ps.get();
        if (!effect) continue;
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void SlotPanel::StopTrashPs() {
    for (const auto& ps : trashPs) {
        if (engine::GameObject* effect = ps.get()) effect->SetActive(false);
    }
}

void SlotPanel::DiplayTrashImg() {
    if (engine::CanvasGroup* trash = trashObj.get()) trash->setAlpha(0.5f);
}

void SlotPanel::RevertTrashImg() {
    if (engine::CanvasGroup* trash = trashObj.get()) trash->setAlpha(1.0f);
}

// Picks a level that already exists on the grid when there is a car, so the new car gets a
// partner. With two or more empty cells it is the highest level; with one left it is the level of
// a car drawn at random, so cars of levels 2 and 7 give a 2 or a 7.
void SlotPanel::RandomCreateCarItem() {
    const std::vector<Slot*> empty = FindEmptySlot();
    if (empty.empty()) {
        TipManager::Toast("没有多余空位");
        return;
    }
    // The cell is drawn before the car, an order that matters to a function set in `random` that
    // returns a fixed sequence.
    Slot* target = empty[static_cast<size_t>(Draw(0, static_cast<int>(empty.size())))];
    int level = 1;
    if (empty.size() >= 2) {
        engine::Log::Info(std::to_string(FindNotEmptySlot().size()));
        level = FindMaxIdInNotEmptySlot();
    } else {
        const std::vector<Slot*> occupied = FindNotEmptySlot();
        // Boxes are filtered out, because GetItemId gives -1 for a cell without a car.
        std::vector<Slot*> cars;
        for (Slot* slot : occupied) {
            if (slot->carItemUI) cars.push_back(slot);
        }
        // A grid without another car (only boxes) gets a level-1 car.
        if (!cars.empty()) {
            level = cars[static_cast<size_t>(Draw(0, static_cast<int>(cars.size())))]->GetItemId();
        }
    }
    PlaceCar(*target, level);
}

}  // namespace game
