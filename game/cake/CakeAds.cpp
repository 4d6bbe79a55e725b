#include "game/cake/CakeAds.h"

#include <memory>

#include "engine/base/Log.h"
#include "game/platform/QvAdManager.h"

namespace game::cake::ads {
namespace {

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
    if (QvAdManager* layer = Layer()) layer->ShowIncent(std::move(onPaid));
}

void Normal() {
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
