/*
 * Carries one item from its icon download to the opened link. Show stores the entry and requests
 * the icon, ShowBytes draws it and enables clicks, and OnClick starts delayOpen, which opens the
 * target and then runs onClick. That callback may call Show again with another entry, which
 * restarts the cycle on the same item.
 */
#include "game/platform/promo/ChannelPromoItem.h"

#include <exception>

#include "engine/base/Log.h"
#include "game/platform/net/FileCache.h"
#include "game/platform/promo/PromoPicture.h"
#include "game/platform/sdk/RuxAppApi.h"

namespace game {

// Sends one event by package and, if the entry has an id, a second by id: "CP1-Show-a.b" and
// "CP1-Show-id.7".
void ChannelPromoItem::Report(const std::string& what) {
    ChannelPromoData::Event(eventTag + "-" + what + "-" + promoData.promoPackageName);
    if (!promoData.id.empty())
        ChannelPromoData::Event(eventTag + "-" + what + "-id." + promoData.id);
}

void ChannelPromoItem::Show(const ChannelPromoData& entry) {
    promoData = entry;
    // An item can be shown again, so clicks stay off until the new icon arrives; otherwise a click
    // on the old picture would open the new entry.
    clickable_ = false;
    if (GifImage* image = gifImage.get()) {
        image->setColor({1, 1, 1, 0});
        image->setRaycastTarget(false);
    }
    if (engine::Text* label = nameText.get()) label->setText("");
    engine::Ref<ChannelPromoItem> self(this);
    FileCache::GetBytes(entry.promoIconUrl, [self](const std::vector<uint8_t>& bytes) {
        if (self) self->ShowBytes(bytes);
    });
}

void ChannelPromoItem::ShowBytes(const std::vector<uint8_t>& bytes) {
    const std::string& name =
        promoData.iconName.empty() ? promoData.promoIconUrl : promoData.iconName;
    if (GifImage* image = gifImage.get()) {
        ShowPictureBytes(*image, name, bytes);
        // A picture that does not decode still leaves a clickable, named item.
        image->setColor({1, 1, 1, 1});
        image->setRaycastTarget(true);
    }
    clickable_ = true;
    if (engine::Text* label = nameText.get()) label->setText(promoData.promoName);
    Report("Show");
}

void ChannelPromoItem::OnClick() {
    if (!clickable_) return;
    Report("Click");
    StartCoroutine(delayOpen());
}

engine::Routine ChannelPromoItem::delayOpen() {
    co_await engine::wait::NextFrame();
    // An exception ends here, so onClick still runs after a failed open and the owner can move on
    // to its next entry.
    try {
        if (auto target = promoData.OpenTarget()) {
            if (target->web) {
                rux::tools::hostkit::AppHelper::LoadUrl(target->uri);
                ChannelPromoData::Event(eventTag + "-Open-" + promoData.promoPackageName + "-http");
            } else {
                rux::tools::hostkit::AppHelper::StartUri(target->uri, promoData.channelPackage);
                ChannelPromoData::Event(eventTag + "-Open-" + promoData.promoPackageName);
            }
            if (!promoData.id.empty())
                ChannelPromoData::Event(eventTag + "-Open-id." + promoData.id);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ChannelPromo: the open failed: ") + e.what());
    }
    co_await engine::wait::NextFrame();
    // This comes last because the callback may replace promoData, which the events above still
    // read.
    if (onClick) onClick(*this);
}

}  // namespace game
