#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/platform/net/GifImage.h"
#include "game/platform/promo/PromoRecord.h"

namespace game {

// A small promotion icon: hidden from its first frame; once the configuration is synced it is
// destroyed unless promotions may show (PromoAds adReady), else it shows the next icon record
// of the console, pulses, and opens the record's link when clicked. It shows at most one
// record in its life.
class IconPromo : public engine::Component {
  public:
    // Scene value: the picture element.
    engine::Ref<GifImage> gifImage;
    std::optional<Rux::SDK::PromoAds::D_promo> d_promo;

    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kPulsePause = 1.5f;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    // Bound to the widget's button.
    void OnClick();
    void Close();

  private:
    void AfterSync();
    void Show(const Rux::SDK::PromoAds::D_promo& promo);
    void ShowBytes(const std::vector<uint8_t>& bytes);
    void SetPictureScale(float scale);

    // The pulse cycle: a pulse of kPulseSeconds, then a pause of kPulsePause.
    float cycleTime_ = 0;
};

}  // namespace game
