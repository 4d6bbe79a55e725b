/*
 * Offers a car above the highest reached for a few races, in return for watching an ad or paying
 * diamonds. TriggerTryCar opens the panel, picks the car and sets it in the hub; FreeBtnClick and
 * BuyBtnClick both start the exit and end in Take, which gives the tries. Take names no car, so it
 * relies on TriggerTryCar having set one before.
 */
#include "game/economy/carchoice/TryCarPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/PanelBinding.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"

namespace game {
namespace {

void RefreshStartButton() {
    UIManager& panels = UIManager::Instance();
    if (!panels.IsGetPanel(PanelType::MainPanel)) return;
    if (auto* main = panels.GetPanel<MainPanel>(PanelType::MainPanel)) main->UpdateTryCarState();
}

}  // namespace

void TryCarPanel::Bind() {
    // OnEnter calls this at each entry; a second binding would make one press run its handler
    // twice.
    if (bound_) return;
    bound_ = true;
    engine::GameObject& root = gameObject();
    if (panelBg && panel) pop_ = BackdropPop(root, *panelBg, *panel);
    BindButton(root, "Body/FreeBtn", [this] { FreeBtnClick(); });
    BindButton(root, "Body/BuyBtn", [this] { BuyBtnClick(); });
    BindButton(root, "Body/CloseBtn", [this] {
        if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
        OnExit();
    });
}

void TryCarPanel::OnEnter() {
    Bind();
    pop_.Enter();
}

void TryCarPanel::OnExit() {
    pop_.Exit();
}

void TryCarPanel::TriggerTryCar() {
    OnEnter();
    if (engine::GameObject* free = FreeBtn.get()) {
        // The free button's state is settled before the buy button is placed with regard to it.
        economy::AdObjActive(*free);
        if (engine::Transform* buy = gameObject().transform().Find("Body/BuyBtn"))
            if (auto* button = buy->gameObject().GetComponent<engine::Button>())
                popup_kit::PlaceMainButton(*button, free);
    }
    // With no row for that level, the hub, the picture and the tip keep what they had.
    if (const CarItem* row = FindCarRow(TryCarLevel(GameData::HighestCarLevel(), kLevelsAbove))) {
        tryCar = *row;
        economy::SetTryCar(tryCar);
        popup_parts::ShowCar(Img, tryCar);
        popup_parts::SetText(tipTxt, "操控+" + tryCar.desccontrol);
    }
    QvAdManager::Event(analytics::kTriggerTry);
}

void TryCarPanel::Take() {
    // Nothing is written to paid_tries here, so these tries do not outlast a restart.
    economy::TakeTryCar(kRaces);
    RefreshStartButton();
}

void TryCarPanel::FreeBtnClick() {
    if (pop_.Closing()) return;
    engine::Ref<TryCarPanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        // The press itself gives nothing: the tries come in the callback, which may run after the
        // panel is gone and so tests its Ref first.
        ads->ShowIncent(
            [self] {
                TryCarPanel* offer = self.get();
                if (!offer) return;
                offer->OnExit();
                economy::UpdateCarPreview(offer->tryCar, true);
                offer->Take();
                QvAdManager::Event(analytics::kAdTry);
            },
            nullptr, true);
    }
}

void TryCarPanel::BuyBtnClick() {
    if (pop_.Closing()) return;
    // Fewer than 5 diamonds: nothing happens, and nothing is shown.
    GameData* profile = GameData::Instance();
    const engine::Decimal price(kDiamondPrice);
    // Exactly 5 diamonds are enough and leave 0; the balance cannot go below zero here.
    if (!profile || profile->diamondsNum < price) return;
    profile->diamondsNum = profile->diamondsNum - price;
    // The exit starts right after the deduction, so a second press during the pop-out is stopped
    // by the Closing check and not charged.
    OnExit();
    Take();
    popup_parts::AnnounceCoins();
    // The diamonds paid reach the store at once.
    profile->SaveData();
    QvAdManager::Event(analytics::kDioTry);
}

}  // namespace game
