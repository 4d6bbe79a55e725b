#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Text.h"
#include "game/platform/net/GifImage.h"
#include "game/platform/promo/ChannelPromoData.h"

namespace game {

// One shown channel promotion: its icon, its name, and the click that opens its target.
class ChannelPromoItem : public engine::Component {
  public:
    // Scene values: the picture and the optional name label.
    engine::Ref<GifImage> gifImage;
    engine::Ref<engine::Text> nameText;
    // Runs a frame after a click has opened the target.
    std::function<void(ChannelPromoItem&)> onClick;
    ChannelPromoData promoData;
    // "CP1", "CP2" or "CP3": the prefix of the item's events.
    std::string eventTag;

    // Shows the entry: transparent and not clickable until its icon's bytes arrive, then the
    // picture (GIF or still), the name and the show events.
    void Show(const ChannelPromoData& entry);
    // Bound to the item's button: the click events, then the target opens a frame later.
    void OnClick();
    void SetTag(const std::string& tag) { eventTag = tag; }

    // Whether the item takes clicks (its icon has arrived).
    bool clickable() const { return clickable_; }

  private:
    void ShowBytes(const std::vector<uint8_t>& bytes);
    engine::Routine delayOpen();
    void Report(const std::string& what);

    bool clickable_ = false;
};

}  // namespace game
