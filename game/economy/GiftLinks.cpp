/*
 * Passes gift and ad requests on to the race hub and the ad manager, each looked up per call.
 * Without a hub the free-car count falls back to a local counter; without an ad manager the ad
 * calls do nothing.
 */
#include "game/economy/GiftLinks.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "game/economy/PurchaseRules.h"
#include "game/platform/QvAdManager.h"
#include "game/platform/RuxApp.h"
#include "game/platform/RuxCfg.h"
#include "game/racing/GameController.h"

namespace game::links {

namespace {
int& StandInFreeCars() {
    static int count = 0;
    return count;
}
}  // namespace

int FreeCarCount() {
    if (GameController* hub = GameController::Instance()) return hub->freeCarCount;
    return StandInFreeCars();
}

void SetFreeCarCount(int count) {
    if (GameController* hub = GameController::Instance()) {
        hub->freeCarCount = count;
        return;
    }
    StandInFreeCars() = count;
}

bool AdObjActive(engine::GameObject& adObj) {
    if (GameController* hub = GameController::Instance()) return hub->AdObjActive(adObj);
    // False is the answer for an ad that may be offered, so it must go together with showing the
    // button.
    adObj.SetActive(true);
    return false;
}

bool AdsOpenOrAdChannel() {
    return RuxCfg::adOpen() || purchase::IsAdShieldedChannel(RuxApp::channel());
}

void ShowIncent(std::function<void()> grant) {
    // Without a manager `grant` is discarded uncalled, so no reward is paid.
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

void Event(std::string_view id, std::string_view key, std::string_view value) {
    // The views are copied into strings, so the caller's text need only last for this call.
    QvAdManager::Event(std::string(id), std::string(key), std::string(value));
}

}  // namespace game::links
