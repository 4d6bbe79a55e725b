/*
 * Sells crit charges for diamonds or a rewarded ad. Opening sets the price from a car row; both
 * purchase buttons then end in Charge, which sets the live count in Slot::goldNum, stores it,
 * closes the panel and refreshes the main panel. Only the diamond path saves the profile and
 * announces the spending.
 */
#include "game/economy/grid/CritMechinePanel.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/core/ui/PanelBinding.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/grid/CarRows.h"
#include "game/economy/grid/CritRule.h"
#include "game/economy/grid/GiftRecords.h"
#include "game/economy/grid/Slot.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"

namespace game {

void CritMechinePanel::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::GameObject& root = gameObject();
    if (panelBg && panel) pop_ = BackdropPop(root, *panelBg, *panel);
    BindButton(root, "Body/BuyBtn", [this] { BuyBtnClick(); });
    BindButton(root, "Body/VideoBtn", [this] { VideoBtnClick(); });
    BindButton(root, "Body/CloseBtn", [this] { CloseBtnClick(); });
}

void CritMechinePanel::OnEnter() {
    Bind();
    pop_.Enter();
    // The price follows the player's progress: with 30 as the highest car level it is the diamond
    // price of row 25.
    const CarItem* row = FindCarRow(crit::MachinePriceLevel(GameData::HighestCarLevel()));
    diamondNum = row ? row->buy_diamond : 0;
    popup_parts::SetText(diamondTxt, std::to_string(diamondNum));
    if (engine::GameObject* video = videoBtn.get()) {
        economy::AdObjActive(*video);
        if (engine::Transform* buy = gameObject().transform().Find("Body/BuyBtn"))
            if (auto* button = buy->gameObject().GetComponent<engine::Button>())
                popup_kit::PlaceMainButton(*button, video);
    }
}

void CritMechinePanel::OnExit() {
    pop_.Exit();
}

void CritMechinePanel::Charge() {
    // Assigned, not added: with 7 charges left a purchase gives 20, not 27. This also keeps the
    // stored count within the highest value LoadCritCharges accepts.
    Slot::goldNum = crit::kCharges;
    gift_records::StoreCritCharges(Slot::goldNum);
    OnExit();
    if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
        main->UpdateCritState();
}

void CritMechinePanel::BuyBtnClick() {
    // The panel still exists while it closes, so a second tap could otherwise pay again for
    // charges that do not add up.
    if (pop_.Closing()) return;
    if (!popup_parts::SpendDiamonds(diamondNum)) return;
    Charge();
    // The diamonds paid and the charges bought reach the store in the same frame.
    if (GameData* profile = GameData::Instance()) profile->SaveData();
    popup_parts::AnnounceCoins();
    QvAdManager::Event(analytics::kDioCrit);
}

void CritMechinePanel::VideoBtnClick() {
    if (pop_.Closing()) return;
    // The reward callback runs from the ad service, and the panel may be gone by then, so it holds
    // a Ref and checks it instead of using `this`.
    engine::Ref<CritMechinePanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self] {
                if (CritMechinePanel* panel = self.get()) panel->Charge();
                QvAdManager::Event(analytics::kAdCrit);
            },
            nullptr, true);
    }
}

void CritMechinePanel::CloseBtnClick() {
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
    OnExit();
}

}  // namespace game
