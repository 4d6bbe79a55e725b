/*
 * Forwards the ad requests of the gift and reward screens to QvAdManager, doing nothing when it
 * has no instance, and answers from the remote configuration and channel whether offers may show.
 */
#include "game/economy/services/GiftLinks.h"

#include <string>

#include "game/economy/shop/PurchaseRules.h"
#include "game/platform/ads/QvAdManager.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game::links {

bool AdsOpenOrAdChannel() {
    return RuxCfg::adOpen() || purchase::IsAdShieldedChannel(RuxApp::channel());
}

// Without an ad manager `grant` is dropped without running, so no reward is paid.
void ShowIncent(std::function<void()> grant) {
    if (QvAdManager* ads = QvAdManager::Instance())
        ads->ShowIncent(std::move(grant), nullptr, true);
}

void ShowInsert() {
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowInsert();
}

void ShowBanner() {
    if (QvAdManager* ads = QvAdManager::Instance()) ads->ShowBanner();
}

void CloseBanner() {
    if (QvAdManager* ads = QvAdManager::Instance()) ads->CloseBanner();
}

// Static on the manager, so events need no instance.
void Event(std::string_view id, std::string_view key, std::string_view value) {
    QvAdManager::Event(std::string(id), std::string(key), std::string(value));
}

}  // namespace game::links
