/*
 * Runs a horizontal car picker: it builds one entry for each car level, enlarges the centred one
 * and lets the player make a reached car the race car. Create fills itemList and binds the
 * buttons, and Awake, OnEnter and UnlockCar all call it, so any of them may come first.
 * currentCarIndex is the shared state: Centre and Snap move it and rescale the entries, while
 * RefreshInfo and SelectBtnClick read it. Positions and info lines are worked out in car_picker;
 * the race car itself is held behind the economy calls.
 */
#include "game/economy/carchoice/SelectCarPanel.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/RedPointManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/carchoice/SelectCarPanelRules.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {
namespace {

namespace picker = car_picker;

// The backdrop's grey; the animation sets its alpha.
const engine::Color kBackdropGrey{0.098f, 0.098f, 0.098f, 0};

void Show(const engine::Ref<engine::Text>& text, bool on) {
    if (engine::Text* t = text.get()) t->gameObject().SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

}  // namespace

void SelectItem::SetItem(const engine::SpriteRef& sprite, bool islock, engine::Vector2 pos,
                         const CarItem& caritem) {
    // BuildEntry leaves the template inactive, so the copy is switched on here.
    gameObject().SetActive(true);
    carItem = caritem;
    isLock = islock;
    if (engine::Image* img = Img.get()) {
        img->setSprite(sprite);
        img->SetNativeSize();
        const engine::Vector2 native = sprite ? sprite->size() : engine::Vector2{1, 1};
        // The width is fixed and the height follows the picture: a 380 x 200 sprite becomes 190 x
        // 100. A missing sprite counts as 1 x 1 and gives a 190 square; a width of 0 gives height
        // 0 and avoids the division.
        const float height = native.x > 0 ? picker::kEntryWidth * native.y / native.x : 0;
        if (engine::RectTransform* rect = recttrans.get()) {
            rect->setSizeDelta({picker::kEntryWidth, height});
            rect->setAnchoredPosition(pos);
        }
        // SetNativeSize has changed the picture's own rect, so it gets the entry's size again.
        img->rectTransform()->setSizeDelta({picker::kEntryWidth, height});
    }
    ShowLock();
}

void SelectItem::UnLockCar() {
    // True stands for a reached car, so unlocking sets the flag, and ShowLock then hides the lock.
    isLock = true;
    ShowLock();
}

void SelectItem::ShowLock() {
    if (engine::GameObject* lock = lockImg.get()) lock->SetActive(!isLock);
    if (engine::Image* img = Img.get())
        img->setColor(isLock ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
}

void SelectCarPanel::Awake() {
    Create();
}

// The flag is set before the work, so a repeated call neither adds entries again nor gives a
// button a second listener.
void SelectCarPanel::Create() {
    if (created_) return;
    created_ = true;
    if (PanelBg && panel) pop_ = BackdropPop(gameObject(), *PanelBg, *panel, kBackdropGrey);
    itemList.clear();
    engine::Scene* s = scene();
    engine::RectTransform* strip = content.get();
    // Without a scene or a strip the list stays empty, and the index checks in the other methods
    // turn their use of it into nothing.
    if (s && strip) {
        const int reached = GameData::HighestCarLevel();
        for (int level = 1; level <= picker::kCarLevels; ++level) {
            const CarItem* row = FindCarRow(level);
            engine::GameObject* copy =
                engine::Instantiate(*s, itemCopy, &strip->transform(), false);
            SelectItem* item = copy ? copy->GetComponent<SelectItem>() : nullptr;
            if (!item || !row) {
                // An empty slot keeps index = level - 1 true for the entries after it. Code that
                // reads itemList must therefore check for null.
                itemList.emplace_back(nullptr);
                continue;
            }
            item->SetItem(engine::SpriteLibrary::Load(row->SpritePath), reached >= level,
                          {picker::EntryX(level), 0}, *row);
            itemList.emplace_back(item);
        }
    }
    // The listeners hold a Ref and test it, so a press that arrives after the panel is gone does
    // nothing.
    engine::Ref<SelectCarPanel> self(this);
    if (engine::Button* close = closeBtn.get())
        close->onClick().AddListener([self] {
            if (!self) return;
            if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
            self->OnExit();
        });
    if (engine::Button* select = selectBtn.get())
        select->onClick().AddListener([self] {
            if (self) self->SelectBtnClick();
        });
}

void SelectCarPanel::ScaleEntry(int index, float scale) {
    if (index < 0 || index >= static_cast<int>(itemList.size())) return;
    if (SelectItem* item = itemList[static_cast<size_t>(index)].get())
        item->transform().setLocalScale({scale, scale, 1});
}

// Jumps without a tween. The old entry is shrunk before the index changes, since currentCarIndex
// is the only record of which one is enlarged. Index 11 (level 12) puts the strip at -350 * 11 -
// 540 = -4390.
void SelectCarPanel::Centre(int index) {
    ScaleEntry(currentCarIndex, 1);
    currentCarIndex = index;
    if (engine::RectTransform* strip = content.get()) strip->setAnchoredX(picker::StripXFor(index));
    ScaleEntry(index, picker::kCentredScale);
    RefreshInfo();
}

void SelectCarPanel::OnEnter() {
    Create();
    pop_.Enter();
    // Levels reached by a crit's jump or a paid unlock show as reached too.
    const int reached = GameData::HighestCarLevel();
    for (const auto& item : itemList)
        if (item && !item->isLock && item->carItem.ID <= reached) item->UnLockCar();
    const int chosen = economy::ChosenCar().ID;
    // Race car 12 centres index 11; an ID of 0 is clamped to the first entry, one above 50 to the
    // last.
    Centre(std::clamp(chosen - 1, 0, picker::kCarLevels - 1));
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void SelectCarPanel::OnExit() {
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
    pop_.Exit();
}

void SelectCarPanel::Update() {
    // Any release of the pointer counts, not just the end of a drag. On a strip already at rest on
    // an entry, SnapFor gives the same index again.
    if (engine::Input::GetMouseButtonUp(0)) Snap();
}

void SelectCarPanel::Snap() {
    engine::RectTransform* strip = content.get();
    if (!strip) return;
    const float x = strip->anchoredPosition().x;
    // When the same entry wins again, it goes to 1 and back to the enlarged scale within this one
    // call.
    ScaleEntry(currentCarIndex, 1);
    const picker::Snap rest = picker::SnapFor(x);
    currentCarIndex = rest.index;
    // The strip stays where it was released, or moves to the new entry: never to an older one.
    engine::Tween::Kill(*strip);
    if (rest.move) {
        engine::Tween::AnchorPosX(*strip, picker::StripXFor(rest.index), picker::kSnapSeconds);
    }
    ScaleEntry(rest.index, picker::kCentredScale);
    RefreshInfo();
}

void SelectCarPanel::RefreshInfo() {
    if (currentCarIndex < 0 || currentCarIndex >= static_cast<int>(itemList.size())) return;
    const SelectItem* item = itemList[static_cast<size_t>(currentCarIndex)].get();
    if (!item) return;
    const picker::Info shown =
        picker::InfoFor(item->carItem, GameData::HighestCarLevel(), economy::ChosenCar().ID);
    SetText(carLeveTxt, shown.level);
    SetText(infoTxt, shown.info);
    Show(conditionTxt, shown.condition);
    Show(currentUsedTxt, shown.inUse);
    if (engine::Button* select = selectBtn.get())
        popup_kit::SetPressable(*select, shown.selectable, look::kOrange);
}

void SelectCarPanel::ShowNewHighestCar(const CarItem& car) {
    economy::UpdateCarPreview(car, false);
    // A picker that is not loaded needs no call: Create reads the highest level when it builds the
    // entries, and OnEnter catches up on later rises.
    if (UIManager::Instance().IsGetPanel(PanelType::SelectCarPanel)) {
        if (auto* picker =
                UIManager::Instance().GetPanel<SelectCarPanel>(PanelType::SelectCarPanel))
            picker->UnlockCar(car.ID);
    }
    if (RedPointManager* badges = RedPointManager::Instance()) {
        badges->SyncPointState(RedPointManager::PointType::freeShop);
    }
}

void SelectCarPanel::UnlockCar(int carId) {
    // itemList is empty until Create has run, and the range check below would then drop the
    // unlock.
    Create();
    if (carId < 1 || carId > static_cast<int>(itemList.size())) return;
    if (SelectItem* item = itemList[static_cast<size_t>(carId - 1)].get()) item->UnLockCar();
}

void SelectCarPanel::SelectBtnClick() {
    if (currentCarIndex < 0 || currentCarIndex >= static_cast<int>(itemList.size())) return;
    const SelectItem* item = itemList[static_cast<size_t>(currentCarIndex)].get();
    // Only a reached car can race (the button is off otherwise; a stale press does nothing).
    if (!item || item->carItem.ID > GameData::HighestCarLevel()) return;
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    // The second argument is false for a race car; TryCarPanel passes true for its try car.
    economy::UpdateCarPreview(item->carItem, false);
    engine::Log::Info("SelectCarPanel: race car " + std::to_string(item->carItem.ID));
}

}  // namespace game
