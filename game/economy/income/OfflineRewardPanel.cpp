/*
 * Runs the offline income pop-up from offer to payout. SetReward loads an amount and makes it
 * payable, and comes before OnEnter so that the panel opens with the right figure. The collect
 * button and the ad's reward callback both pay through Collect, where collected_ lets just the
 * first of them through; the close button clears the stored debt without paying.
 */
#include "game/economy/income/OfflineRewardPanel.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/economy/income/OfflineRewardOwed.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/Seams.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {

void OfflineRewardPanel::Bind() {
    // Awake and OnEnter both call Bind, so the wiring is in place whichever runs first. A second
    // pass would add the listeners again and make one press act twice.
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    if (rewardBtn) rewardBtn->onClick().AddListener([this] { RewardBtnClick(); });
    if (doubleBtn) doubleBtn->onClick().AddListener([this] { DoubleBtnClick(); });
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseBtnClick(); });
}

void OfflineRewardPanel::SetReward(double _reward) {
    reward = _reward;
    // Without this reset a panel used again for a later offer would refuse to pay it.
    collected_ = false;
    popup_parts::SetAmount(rewardText, reward);
}

void OfflineRewardPanel::OnEnter() {
    Bind();
    pop_.Enter();
    if (engine::Button* ad = doubleBtn.get()) economy::AdObjActive(ad->gameObject());
    if (engine::Button* collect = rewardBtn.get())
        popup_kit::PlaceMainButton(*collect, doubleBtn ? &doubleBtn->gameObject() : nullptr);
    QvAdManager::Event("downprofit4");
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void OfflineRewardPanel::OnExit() {
    // Keeps the event and the banner's closing to one per closing of the panel.
    if (Closing()) return;
    QvAdManager::Event("downprofit3");
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
    pop_.Exit();
}

void OfflineRewardPanel::Collect(double coins) {
    // One offer pays once, even when a late ad answer meets a collect.
    if (collected_) return;
    collected_ = true;
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("GetAward");
    const engine::Vector3 from =
        coinFactory ? coinFactory->transform().position() : engine::Vector3{0, 0, 0};
    CurrencyEffect::PlayEffect(CurrencyEffect::CurrencyType::coin, kCoinIcons, from, 0);
    // With no profile nothing is credited, so the stored debt is left in place as well.
    if (GameData* profile = GameData::Instance()) {
        // The coins and the end of the debt reach the store in the same frame.
        profile->coinNum += coins;
        offline_owed::Clear();
        profile->SaveData();
    }
    OnExit();
}

void OfflineRewardPanel::RewardBtnClick() {
    if (Closing()) return;
    Collect(reward);
    QvAdManager::Event("downprofit1");
}

void OfflineRewardPanel::DoubleBtnClick() {
    if (Closing()) return;
    // The panel may be gone when the ad answers, so the callback holds a Ref and looks the panel
    // up again instead of capturing this.
    engine::Ref<OfflineRewardPanel> self(this);
    if (QvAdManager* ads = QvAdManager::Instance()) {
        ads->ShowIncent(
            [self] {
                OfflineRewardPanel* panel = self.get();
                if (!panel) return;
                // The amount is read when the ad answers, not when the button is pressed: an offer
                // of 1200 pays 2400.
                panel->Collect(panel->reward * 2.0);
                QvAdManager::Event("downprofit2");
            },
            nullptr, true);
    }
}

// A debt left in the store would be offered again at the next check, so the forfeit has to clear
// it before the panel goes.
void OfflineRewardPanel::CloseBtnClick() {
    if (Closing()) return;
    // Closing forfeits the offer.
    offline_owed::Clear();
    OnExit();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("umenucl01");
}

}  // namespace game
