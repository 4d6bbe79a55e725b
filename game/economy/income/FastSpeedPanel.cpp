/*
 * Binds the close button once and shows or hides the panel together with its banner.
 */
#include "game/economy/income/FastSpeedPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/services/GiftLinks.h"

namespace game {

void FastSpeedPanel::Awake() {
    // OnEnter calls Awake too, so this guard prevents a second click listener.
    if (bound_) return;
    bound_ = true;
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseBtnClick(); });
}

void FastSpeedPanel::OnEnter() {
    Awake();
    gameObject().SetActive(true);
    links::ShowBanner();
}

void FastSpeedPanel::OnExit() {
    gameObject().SetActive(false);
    links::CloseBanner();
}

}  // namespace game
