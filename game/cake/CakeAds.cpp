#include "game/cake/CakeAds.h"

#include <memory>

#include "engine/base/Log.h"
#include "game/platform/ads/AdManager.h"
#include "game/platform/ads/QvAdManager.h"

namespace game::cake::ads {
namespace {

// The game's older ad component on "UI": the mini-game's rewarded ads and interstitials.
AdManager* Older() {
    AdManager* older = AdManager::Instance();
    if (!older) engine::Log::Warning("Cake ads: no AdManager on \"UI\"; no ad is shown");
    return older;
}

// The ad layer that stands in for the mediation library: banner, interstitial, and a rewarded
// video that reports whether it paid.
QvAdManager* Layer() {
    QvAdManager* layer = QvAdManager::Instance();
    if (!layer) engine::Log::Warning("Cake ads: no ad layer in the scene; no ad is shown");
    return layer;
}

}  // namespace

void Event(const std::string& id) {
    AdManager::Event(id);
}

void ShowRewardAD(std::function<void()> onPaid) {
    if (AdManager* older = Older()) older->ShowRewardAD(std::move(onPaid));
}

void Normal() {
    if (AdManager* older = Older()) older->Normal();
}

void ShowInterstitial() {
    if (QvAdManager* layer = Layer()) layer->ShowInsert();
}

void ShowBanner() {
    if (QvAdManager* layer = Layer()) layer->ShowBanner();
}

void HideBanner() {
    if (QvAdManager* layer = Layer()) layer->CloseBanner();
}

void ShowRewardedVideo(std::function<void(bool paid)> done) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    QvAdManager* layer = Layer();
    if (!layer) {
        (*shared)(false);
        return;
    }
    layer->ShowIncent([shared] { (*shared)(true); }, [shared] { (*shared)(false); });
}

}  // namespace game::cake::ads
