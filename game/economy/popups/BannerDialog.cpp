/*
 * Shows and hides the dialog and its banner together, or the dialog alone without an ad manager.
 */
#include "game/economy/popups/BannerDialog.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/platform/ads/QvAdManager.h"

namespace game {

void BannerDialog::Awake() {
    if (bound_) return;
    bound_ = true;
    if (closeBtn) closeBtn->onClick().AddListener([this] { CloseBtnClick(); });
}

void BannerDialog::OnEnter() {
    // Binds the button if Awake has not run yet; bound_ prevents a second listener, which would
    // run OnExit twice per click.
    Awake();
    gameObject().SetActive(true);
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void BannerDialog::OnExit() {
    gameObject().SetActive(false);
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

}  // namespace game
