#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/platform/net/GifImage.h"
#include "game/platform/promo/IPointer.h"
#include "game/platform/promo/PromoRecord.h"

namespace game {

// A full-picture promotion: hidden from its first frame, it shows the next interstitial record
// of the console as soon as one is served (it does not wait for the configuration). Its
// picture takes the picture's size in pixels and becomes clickable; a click opens the record's
// link unless it falls on a fully transparent pixel.
class IntersPromo : public engine::Component {
  public:
    // Scene values: the click catcher over the picture and the picture element.
    engine::Ref<IPointer> pointer;
    engine::Ref<GifImage> gifImage;
    std::optional<Rux::SDK::PromoAds::D_promo> promo;

    void Start() override;
    void Update() override;
    // The click catcher's action once the picture is shown.
    void OnClick();
    // For the widget's close button: the widget is destroyed.
    void Close();

  private:
    void Show(const Rux::SDK::PromoAds::D_promo& record);
    void ShowBytes(const std::vector<uint8_t>& bytes);
    void FitPicture(engine::Vector2 size);

    // A GIF's frames exist only once decoded; the picture is fitted when they do.
    bool waitingForGif_ = false;
};

}  // namespace game
