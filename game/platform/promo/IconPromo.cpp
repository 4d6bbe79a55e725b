/*
 * Shows one promotion icon and opens its link on a click. Start hides the object and waits for the
 * configuration, AfterSync closes it or asks the manager for a record, and Show activates it and
 * fetches the picture. The stored record links these steps to the click: until it is set, OnClick
 * does nothing. Meanwhile Update repeats the pulse from a timer that OnEnable resets.
 */
#include "game/platform/promo/IconPromo.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/platform/net/FileCache.h"
#include "game/platform/promo/PromoAdsManager.h"
#include "game/platform/promo/PromoPicture.h"
#include "game/platform/sdk/RuxCfg.h"

namespace game {
namespace {

using Rux::SDK::PromoAds::D_promo;
using Rux::SDK::PromoAds::Manager;

// Id 12 with the title "Chess" gives "12-Chess"; without a title it gives "12-".
std::string Describe(const D_promo& promo) {
    return std::to_string(promo.id) + "-" + promo.title.value_or("");
}

}  // namespace

void IconPromo::Start() {
    engine::Log::Info("IconPromo waits for the configuration");
    gameObject().SetActive(false);
    engine::Ref<IconPromo> self(this);
    RuxCfg::WaitForData([self] {
        if (self) self->AfterSync();
    });
}

void IconPromo::AfterSync() {
    const bool ready = Manager::adReady();
    engine::Log::Info(std::string("IconPromo adReady = ") + (ready ? "True" : "False"));
    if (!ready) {
        Close();
        return;
    }
    engine::Ref<IconPromo> self(this);
    Manager::GetIcon([self](const D_promo& promo) {
        if (self) self->Show(promo);
    });
}

void IconPromo::Show(const D_promo& promo) {
    engine::Log::Info("IconPromo Start");
    d_promo = promo;
    gameObject().SetActive(true);
    engine::Ref<IconPromo> self(this);
    FileCache::GetBytes(promo.iconPicUrl.value_or(""), [self](const std::vector<uint8_t>& bytes) {
        if (self) self->ShowBytes(bytes);
    });
}

void IconPromo::ShowBytes(const std::vector<uint8_t>& bytes) {
    if (!d_promo) return;
    if (GifImage* image = gifImage.get()) {
        ShowPictureBytes(*image, d_promo->iconPicUrl.value_or(""), bytes);
        image->setColor({1, 1, 1, 1});
    }
    Manager::Event("icon-show-" + Describe(*d_promo));
}

void IconPromo::OnEnable() {
    cycleTime_ = 0;
}

void IconPromo::Update() {
    const float t = cycleTime_;
    if (t <= kPulseSeconds) {
        // Two swells within the pulse, the second a little larger.
        const float d = 0.15f * (1 + t / 3);
        // The phase runs from -pi/2 to 3.5 pi, where the sine is -1 at both ends, so the pulse
        // starts and stops at scale 1. The peaks are about 1.31 at 0.1 s and 1.33 at 0.3 s.
        const float phase = std::numbers::pi_v<float> * (4 * t / kPulseSeconds - 0.5f);
        SetPictureScale(1 + d * (1 + std::sin(phase)));
    } else {
        // The last pulse frame seldom falls exactly on the end, so the pause sets the scale back
        // to 1.
        SetPictureScale(1);
    }
    cycleTime_ += engine::Time::deltaTime();
    if (cycleTime_ > kPulseSeconds + kPulsePause) cycleTime_ = 0;
}

void IconPromo::SetPictureScale(float scale) {
    if (GifImage* image = gifImage.get()) image->transform().setLocalScale({scale, scale, scale});
}

void IconPromo::OnClick() {
    if (!d_promo) return;
    Manager::Event("icon-click-" + Describe(*d_promo));
    Manager::OpenUrl(*d_promo);
    Manager::Event("icon-open-" + Describe(*d_promo));
}

void IconPromo::Close() {
    if (engine::Scene* scene = engine::Scene::Current()) scene->Destroy(gameObject());
}

}  // namespace game
