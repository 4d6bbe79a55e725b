/*
 * Runs the offer to turn a car just bought into a higher one. SetCar looks up both cars, remembers
 * the cell and the car object in it, and opens the panel. Both buttons first check that this car
 * is still in place. The diamond button then pays, upgrades and saves at once, while the ad button
 * does its work in a later callback and has to check again.
 */
#include "game/economy/shop/UpgradeCarPanel.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/EventNames.h"
#include "game/core/services/GameEventDispatcher.h"
#include "game/core/services/SoundControl.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/grid/ItemUI.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/grid/SlotPanel.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"

namespace game {

namespace {
constexpr float kArrowSeconds = 0.5f;
}  // namespace

void UpgradeCarPanel::Bind() {
    // Awake, SetCar and OnEnter all come through here. Without this guard the buttons would gain a
    // second set of handlers, and one click would run twice.
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    if (rewardBtn) rewardBtn->onClick().AddListener([this] { RewardBtnClick(); });
    if (freeBtn) freeBtn->onClick().AddListener([this] { FreeBtnClick(); });
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseBtnClick(); });
}

void UpgradeCarPanel::SetCar(int currentlevel, int levelUp) {
    Bind();
    if (const CarItem* row = FindCarRow(currentlevel)) carItem = *row;
    popup_parts::ShowCar(carImage, carItem);
    popup_parts::SetText(CarNameTxt, "Lv." + std::to_string(carItem.ID));
    // Counts from the row found, not from the argument, and stops at the top level: with a cap of
    // 50, level 48 plus 4 gives 50.
    const int upLevel = std::min(carItem.ID + levelUp, Slot::kMaxCarLevel);
    if (const CarItem* row = FindCarRow(upLevel)) upItem = *row;
    popup_parts::ShowCar(carImage2, upItem);
    popup_parts::SetText(CarNameTxt2, "Lv." + std::to_string(upItem.ID));
    // Stays true when there is no ad button, so the offer keeps its diamond button.
    bool diamonds = true;
    if (engine::Button* free = freeBtn.get()) diamonds = economy::AdObjActive(free->gameObject());
    if (engine::Button* reward = rewardBtn.get()) reward->gameObject().SetActive(diamonds);
    SlotPanel* grid = SlotPanel::Instance();
    // Both the cell and its car are kept, because either can change while the panel is open.
    // Without a grid both stay empty, and the buttons then just close the offer.
    boughtSlot_ = grid ? grid->currentCreateSlot : engine::Ref<Slot>();
    boughtCar_ = boughtSlot_ ? boughtSlot_->carItemUI : engine::Ref<ItemUI>();
    OnEnter();
}

void UpgradeCarPanel::OnEnter() {
    Bind();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("level_up");
    pop_.Enter();
    // The arrow starts once the card has grown.
    arrowMove_.Kill();
    arrowFade_.Kill();
    if (engine::GameObject* root = panelRoot.get()) {
        // This tween changes nothing and serves as a timer. It is linked to the card, so the
        // callback does not outlive it.
        engine::Tween::Value(0.0f, 1.0f, kPopSeconds, [](float) {})
            .SetUpdate(true)
            .SetLink(*root)
            .OnComplete([this] { StartArrow(); });
    }
    QvAdManager::Event(analytics::kFindCarUpz);
}

void UpgradeCarPanel::StartArrow() {
    engine::Image* arrow = arrorImage.get();
    if (!arrow || !imageStart || !imageEnd) return;
    // The looping move takes its start from the arrow's current position, so the arrow must be
    // placed first.
    arrow->transform().setPosition(imageStart->transform().position());
    arrowMove_ =
        engine::Tween::Move(arrow->transform(), imageEnd->transform().position(), kArrowSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    // An earlier run may have stopped half faded; the fade needs full alpha to start from. It
    // lasts as long as the move, so both loops restart together.
    arrow->setColor({1, 1, 1, 1});
    arrowFade_ = engine::Tween::Fade(*arrow, 0, kArrowSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Restart);
}

bool UpgradeCarPanel::BoughtCarInPlace() const {
    const Slot* slot = boughtSlot_.get();
    const ItemUI* car = boughtCar_.get();
    // The same object must still be in the cell, since another car may have taken its place. The
    // level must also match, since the same object can be given another car, and a merge in
    // progress rules it out too.
    return slot && car && slot->carItemUI.get() == car && car->item.ID == carItem.ID &&
           !slot->isCombining;
}

void UpgradeCarPanel::Upgrade() {
    Slot* slot = boughtSlot_.get();
    ItemUI* car = boughtCar_.get();
    if (slot && car) {
        car->SetItem(upItem);
        if (SlotPanel* grid = SlotPanel::Instance()) grid->playEffect(slot->transform().position());
    }
    // An upgrade to level 3 or higher reports to the missions; level 2 does not.
    if (upItem.ID > 2) ProcessEventBus().DispatchEvent(events::kUpdateMission, upItem.ID);
}

void UpgradeCarPanel::RewardBtnClick() {
    if (Closing()) return;
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    // This check comes before the payment, so no diamonds are taken for a car that is gone.
    if (!BoughtCarInPlace()) {
        engine::Log::Info("Upgrade offer: the bought car left its cell; nothing is charged");
        OnExit();
        return;
    }
    // If the payment fails, the panel stays open and nothing has changed.
    if (!popup_parts::SpendDiamonds(kPrice)) return;
    Upgrade();
    // The diamonds paid and the upgraded car reach the store in the same frame.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    OnExit();
    popup_parts::AnnounceCoins();
    QvAdManager::Event(analytics::kDiaUpz);
}

void UpgradeCarPanel::FreeBtnClick() {
    if (Closing()) return;
    if (!BoughtCarInPlace()) {
        engine::Log::Info("Upgrade offer: the bought car left its cell; no ad is asked");
        OnExit();
        return;
    }
    // The panel may be destroyed while the ad runs, so the callback holds a Ref and gives up when
    // it is null.
    engine::Ref<UpgradeCarPanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self] {
                UpgradeCarPanel* panel = self.get();
                if (!panel) return;
                if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
                panel->OnExit();
                popup_parts::AnnounceCoins();
                // The car can move or merge during the ad. In that case the panel still closes and
                // the event is still sent, but no car changes.
                if (panel->BoughtCarInPlace()) {
                    panel->Upgrade();
                    if (GameData* profile = GameData::Instance()) profile->SaveData();
                }
                QvAdManager::Event(analytics::kAdUpz);
            },
            nullptr, true);
    }
}

void UpgradeCarPanel::CloseBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    OnExit();
}

void UpgradeCarPanel::OnExit() {
    // The arrow's tweens end in the callback passed to Exit, not at the call itself. OnEnter kills
    // them as well, so reopening does not stack loops.
    pop_.Exit([this] {
        arrowMove_.Kill();
        arrowFade_.Kill();
    });
}

}  // namespace game
