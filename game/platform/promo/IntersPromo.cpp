/*
 * Shows one full-picture promotion and opens its link when a visible part is clicked. Start hides
 * the object until the manager serves a record, then Show activates it and fetches the picture. A
 * still picture is fitted at once, while a GIF is fitted from Update after decoding. FitPicture
 * also connects the click catcher, so clicks reach OnClick only after that step.
 */
#include "game/platform/promo/IntersPromo.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/net/FileCache.h"
#include "game/platform/promo/PromoAdsManager.h"
#include "game/platform/promo/PromoPicture.h"

namespace game {
namespace {

using Rux::SDK::PromoAds::D_promo;
using Rux::SDK::PromoAds::Manager;

}  // namespace

void IntersPromo::Start() {
    gameObject().SetActive(false);
    engine::Ref<IntersPromo> self(this);
    Manager::GetInters([self](const D_promo& record) {
        if (self) self->Show(record);
    });
}

void IntersPromo::Show(const D_promo& record) {
    promo = record;
    gameObject().SetActive(true);
    gameObject().transform().SetAsLastSibling();
    engine::Ref<IntersPromo> self(this);
    FileCache::GetBytes(record.portraitPicUrl.value_or(""),
                        [self](const std::vector<uint8_t>& bytes) {
                            if (self) self->ShowBytes(bytes);
                        });
}

void IntersPromo::ShowBytes(const std::vector<uint8_t>& bytes) {
    GifImage* image = gifImage.get();
    if (!image || !promo) return;
    engine::SpriteRef still = ShowPictureBytes(*image, promo->portraitPicUrl.value_or(""), bytes);
    image->setColor({1, 1, 1, 1});
    // A returned sprite already has its size. Without one, waiting makes sense only if the name is
    // that of a GIF; otherwise the picture is not fitted and the catcher gets no action.
    if (still) {
        FitPicture(still->size());
    } else {
        waitingForGif_ = IsGifName(promo->portraitPicUrl.value_or(""));
    }
}

void IntersPromo::Update() {
    GifImage* image = gifImage.get();
    if (!waitingForGif_ || !image) return;
    if (image->nowState == GifImage::State::Loading) return;
    // Cleared before the state is tested, so a GIF that ends in None also stops the polling, and
    // the picture is left unfitted.
    waitingForGif_ = false;
    if (image->nowState != GifImage::State::None) {
        FitPicture({static_cast<float>(image->width), static_cast<float>(image->height)});
    }
}

void IntersPromo::FitPicture(engine::Vector2 size) {
    if (GifImage* image = gifImage.get()) {
        if (engine::RectTransform* rect = image->rectTransform()) rect->setSizeDelta(size);
    }
    if (IPointer* catcher = pointer.get()) {
        engine::Ref<IntersPromo> self(this);
        catcher->onClick = [self] {
            if (self) self->OnClick();
        };
    }
}

void IntersPromo::OnClick() {
    GifImage* image = gifImage.get();
    IPointer* catcher = pointer.get();
    if (!image || !catcher || !promo || !image->sprite()) return;
    engine::RectTransform* rect = image->rectTransform();
    const engine::Vector2 size = rect ? rect->sizeDelta() : image->sprite()->size();
    const engine::Vector3 scale = image->transform().localScale();
    // Scale and size are divisors below, so a zero in either must end the click here.
    if (scale.x == 0 || scale.y == 0 || size.x <= 0 || size.y <= 0) return;
    const engine::Sprite& picture = *image->sprite();
    // The click from the element's centre, in the picture's pixels from its lower left.
    engine::Vector2 at{catcher->position.x / scale.x + size.x / 2,
                       catcher->position.y / scale.y + size.y / 2};
    // Scales from element units to the picture's own pixels. With an element 400 wide at scale 1,
    // a click at offset 0 gives 200; if the picture is 800 pixels wide, that becomes 400.
    at.x *= static_cast<float>(picture.width) / size.x;
    at.y *= static_cast<float>(picture.height) / size.y;
    const std::optional<uint8_t> alpha = AlphaAt(picture, at);
    // A click where no alpha can be read is ignored just like one on a fully transparent pixel; an
    // alpha of 1 is enough to open the link.
    if (!alpha || *alpha == 0) return;
    engine::Log::Info("IntersPromo OnClick");
    Manager::OpenUrl(*promo);
}

void IntersPromo::Close() {
    if (engine::Scene* scene = engine::Scene::Current()) scene->Destroy(gameObject());
}

}  // namespace game
