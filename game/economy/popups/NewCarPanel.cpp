/*
 * Shows a newly reached car and pays its diamonds, either on collect or after an ad. SetNewCar and
 * ShowOwed share Fill, which sets the amount, the kind of offer in isBigSeven and the visible
 * buttons; SetNewCar also stores the debt and reports the level. The collect button, the ad's
 * callback and closing each end the debt, and paid_ links the two ways of paying, so that one fill
 * is not paid by both.
 */
#include "game/economy/popups/NewCarPanel.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupOwed.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/economy/shop/PurchaseRules.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game {

void NewCarPanel::BindParts() {
    if (engine::GameObject* line = diamondReward.get())
        diamondrewardTxt = line->GetComponent<engine::Text>();
    if (engine::GameObject* line = freeDiamondReward.get())
        freeDiamondrewardTxt = line->GetComponent<engine::Text>();
    if (rewardBtn) rewardBtn->onClick().AddListener([this] { RewardBtnClick(); });
    if (freeBtn) freeBtn->onClick().AddListener([this] { FreeBtnClick(); });
}

void NewCarPanel::SetNewCar(const CarItem& carItem) {
    Fill(carItem);
    // Owed from the frame the car is stored as the highest.
    popup_owed::StoreNewCar(carItem.ID);
    QvAdManager::Event(analytics::kCarLevel, analytics::kOwnCarLevel, std::to_string(carItem.ID));
}

void NewCarPanel::ShowOwed(const CarItem& carItem) {
    Fill(carItem);
}

void NewCarPanel::Fill(const CarItem& carItem) {
    Bind();
    // Each fill is a new payment: a panel that paid for level 5 must pay again once it is filled
    // for level 6.
    paid_ = false;
    popup_parts::ShowCar(carImage, carItem);
    popup_parts::SetText(CarNameTxt, "Lv." + std::to_string(carItem.ID));
    popup_parts::SetText(CarBilityTxt, "操控+" + carItem.desccontrol);
    // This runs for each car from level 10 up and again for a car shown as owed, so UnlockTimeProp
    // can be called many times.
    if (carItem.ID >= kTimePropLevel) {
        if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
            main->UnlockTimeProp();
    }
    engine::GameObject* free = freeBtn ? &freeBtn->gameObject() : nullptr;
    // Level 6 still takes newcar_diamond and collects it freely; level 7 is the first to take
    // newcar_addiamond, which only the ad's callback pays.
    if (carItem.ID < kAdOfferLevel) {
        isBigSeven = false;
        diamondreward = carItem.newcar_diamond;
        if (diamondReward) diamondReward->SetActive(diamondreward >= 1);
        if (free) free->SetActive(false);
    } else {
        isBigSeven = true;
        if (diamondReward) diamondReward->SetActive(false);
        // The amount is zeroed as well as the button hidden, so the texts filled below hold 0 too.
        if (economy::ReviewBuild()) {
            diamondreward = 0;
            if (free) free->SetActive(false);
        } else {
            diamondreward = carItem.newcar_addiamond;
            if (free)
                free->SetActive(
                    diamondreward >= 1 &&
                    (RuxCfg::adOpen() || purchase::IsAdShieldedChannel(RuxApp::channel())));
        }
    }
    // Copies the ad button's final state, so it has to follow the branches above. PlaceMainButton
    // reads the same state: at level 7 with the ad button hidden, the main button moves to the
    // middle.
    if (freeDiamondReward) freeDiamondReward->SetActive(free && free->activeSelf());
    if (engine::Button* collect = rewardBtn.get()) {
        collect->gameObject().SetActive(true);
        popup_kit::PlaceMainButton(*collect, free);
        // From level 7 the button grants nothing: it only closes.
        if (engine::Transform* caption = collect->transform().Find("Text"))
            if (auto* text = caption->gameObject().GetComponent<engine::Text>())
                text->setText(isBigSeven ? "确定" : "领取");
    }
    popup_parts::SetText(diamondrewardTxt, std::to_string(diamondreward));
    popup_parts::SetText(freeDiamondrewardTxt, std::to_string(diamondreward));
}

void NewCarPanel::FlyDiamonds() const {
    // From level 7 the diamond line is inactive, yet its position still serves as the starting
    // point; without a line the flight starts from the zero vector.
    engine::GameObject* from = diamondReward.get();
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::diamond, 100,
                               from ? from->transform().position() : engine::Vector3{}, 0);
}

void NewCarPanel::RewardBtnClick() {
    if (Closing()) return;
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    // From level 7 the collect declines the offer: nothing is owed any more either.
    popup_owed::ClearNewCar();
    // At level 7 and above a press skips this block and just closes the pop-up. Below that, paid_
    // is set before the diamonds are added, so a repeated call adds none.
    if (diamondreward > 0 && !isBigSeven && !paid_) {
        paid_ = true;
        popup_parts::AddDiamonds(diamondreward);
        FlyDiamonds();
        if (GameData* profile = GameData::Instance()) profile->SaveData();
    }
    OnExit();
    popup_parts::AnnounceCoins();
    QvAdManager::Event(analytics::kUnlock1);
}

void NewCarPanel::FreeBtnClick() {
    if (Closing()) return;
    engine::Ref<NewCarPanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self] {
                NewCarPanel* panel = self.get();
                // The ad can end after the panel is gone or the fill is paid; both cases leave
                // here before the debt is touched.
                if (!panel || panel->paid_) return;
                panel->paid_ = true;
                popup_owed::ClearNewCar();
                if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
                if (panel->diamondreward > 0) panel->FlyDiamonds();
                // Only the ad doubles the amount: a diamondreward of 10 adds 20.
                popup_parts::AddDiamonds(2 * panel->diamondreward);
                if (GameData* profile = GameData::Instance()) profile->SaveData();
                panel->OnExit();
                popup_parts::AnnounceCoins();
                QvAdManager::Event(analytics::kUnlock2);
            },
            nullptr, true);
    }
}

void NewCarPanel::CloseBtnClick() {
    // Closing gives up the diamonds along with the debt, so the next start does not show this car
    // again. The level-up panel differs: its close keeps the reward owed.
    popup_owed::ClearNewCar();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    OnExit();
}

}  // namespace game
