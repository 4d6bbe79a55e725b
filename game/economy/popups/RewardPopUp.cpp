#include "game/economy/popups/RewardPopUp.h"

#include "game/economy/popups/PopupParts.h"
#include "game/economy/services/EconomyLinks.h"
#include "game/economy/services/GiftLinks.h"

namespace game {

void RewardPopUp::Bind() {
    if (bound_) return;
    bound_ = true;
    if (panelRoot) pop_ = FadePop(gameObject(), *panelRoot);
}

void RewardPopUp::OnEnable() {
    popup_parts::SetAmount(coinTxt, links::CoinTotal());
    popup_parts::SetAmount(diamondTxt, popup_parts::Diamonds());
    popup_parts::SetAmount(currencyTxt, popup_parts::Currency());
}

void RewardPopUp::OnEnter() {
    Bind();
    links::PlayUiSound("level_up");
    pop_.Enter();
    links::ShowBanner();
}

void RewardPopUp::OnExit() {
    if (Closing()) return;
    links::CloseBanner();
    pop_.Exit();
}

void RewardPopUp::UpdateCoin(double coinnum) {
    if (gameObject().activeInHierarchy()) popup_parts::SetAmount(coinTxt, coinnum);
}

}  // namespace game
