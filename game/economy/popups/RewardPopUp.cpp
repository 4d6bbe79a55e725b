/*
 * Runs the shared opening and closing of the reward pop-ups. Bind prepares the animation and the
 * buttons, OnEnable reads the balances, OnEnter starts the sound, the animation and the banner,
 * and OnExit closes the banner and plays the exit.
 */
#include "game/economy/popups/RewardPopUp.h"

#include "game/core/profile/GameData.h"
#include "game/core/services/SoundControl.h"
#include "game/economy/popups/PopupParts.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {

void RewardPopUp::Bind() {
    if (bound_) return;
    bound_ = true;
    // panelRoot has to be set before the first Bind: bound_ is already true, so a body assigned
    // later gets no animation.
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
    BindParts();
}

void RewardPopUp::OnEnable() {
    popup_parts::SetAmount(coinTxt, GameData::CoinTotal());
    popup_parts::SetAmount(diamondTxt, popup_parts::Diamonds());
    popup_parts::SetAmount(currencyTxt, popup_parts::Currency());
}

void RewardPopUp::OnEnter() {
    Bind();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySoundUI("level_up");
    pop_.Enter();
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void RewardPopUp::OnExit() {
    if (Closing()) return;
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
    pop_.Exit();
}

// A hidden pop-up can skip the update, since OnEnable reads the total afresh.
void RewardPopUp::UpdateCoin(double coinnum) {
    if (gameObject().activeInHierarchy()) popup_parts::SetAmount(coinTxt, coinnum);
}

}  // namespace game
