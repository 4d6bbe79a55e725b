/*
 * Sells one challenge ticket for diamonds or for a rewarded ad. Both buttons end in AddTicket,
 * which raises the profile's count, refreshes the main screen, closes the pop-up and saves. The
 * button handlers ignore taps once closing has begun, and the banner is shown and closed together
 * with the pop-up.
 */
#include "game/racing/hud/BuyClgTimesPanel.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/popups/PopupParts.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/analytics/AnalyticsEvents.h"

namespace game {

void BuyClgTimesPanel::Bind() {
    // Awake, OnEnter and OnExit all come through here; binding twice would add second listeners
    // and run each handler twice per tap.
    if (bound_) return;
    bound_ = true;
    if (recttransImg && panel) pop_ = BackdropPop(gameObject(), *recttransImg, *panel);
    if (buyBtn) buyBtn->onClick().AddListener([this] { BuyBtnClick(); });
    if (freeBtn) freeBtn->onClick().AddListener([this] { FreeBtnClick(); });
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseBtnClick(); });
}

void BuyClgTimesPanel::OnEnter() {
    Bind();
    pop_.Enter();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void BuyClgTimesPanel::OnExit() {
    Bind();
    pop_.Exit();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

void BuyClgTimesPanel::AddTicket() {
    GameData* profile = GameData::Instance();
    if (!profile) return;
    profile->challengTimes += 1;
    if (UIManager::Instance().IsGetPanel(PanelType::MainPanel)) {
        if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
            main->UpdateChallenge();
    }
    OnExit();
    profile->SaveData();
}

void BuyClgTimesPanel::BuyBtnClick() {
    // AddTicket starts the closing, so a second tap during the animation neither spends nor adds
    // anything.
    if (pop_.Closing()) return;
    // Payment comes first: a refused spend leaves before the ticket, the toast and the event.
    if (!popup_parts::SpendDiamonds(kPrice)) return;
    AddTicket();
    TipManager::Toast("购买成功");
    QvAdManager::Event(analytics::kCoinTicket);
}

void BuyClgTimesPanel::FreeBtnClick() {
    if (pop_.Closing()) return;
    QvAdManager* ads = QvAdManager::Instance();
    if (!ads) return;
    engine::Ref<BuyClgTimesPanel> self(this);
    // Shared by all copies of the callback, so a repeated answer sees the flag set by the first.
    auto paid = std::make_shared<bool>(false);
    ads->ShowIncent(
        [self, paid] {
            // One ad, one ticket, whatever repeated answer comes.
            if (*paid) return;
            *paid = true;
            if (BuyClgTimesPanel* popup = self.get()) popup->AddTicket();
            QvAdManager::Event(analytics::kAdTicket);
        },
        nullptr, true);
}

}  // namespace game
