#include "game/economy/main/PromotionPlacement.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/platform/net/GifImage.h"
#include "game/platform/promo/ChannelPromo.h"
#include "game/platform/promo/ChannelPromoOppo.h"
#include "game/platform/promo/IPointer.h"
#include "game/platform/promo/IconPromo.h"
#include "game/platform/promo/IntersPromo.h"

namespace game {
namespace {

using engine::GameObject;

constexpr float kIconSize = 84;
constexpr float kChannelSize = 60;
constexpr engine::Color kClear{1, 1, 1, 0};

GifImage& Picture(GameObject& object, engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.setSizeDelta(size);
    GifImage& image = object.AddComponent<GifImage>();
    image.setColor(kClear);  // transparent until its picture arrives
    return image;
}

void PlaceIcon(GameObject& main) {
    GameObject& holder = engine::ui::AddRect(main, "IconPromoHolder", {kIconSize, kIconSize});
    auto& at = *engine::RectTransform::Of(holder);
    // The top band's right end, under the currency button: x 672 of 720, 165 down.
    at.setAnchors({0.5f, 1}, {0.5f, 1});
    at.setAnchoredPosition({672 - 360, -165});
    GameObject& object = holder.scene()->CreateObject("IconPromo");
    object.SetActive(false);
    object.transform().SetParent(&holder.transform(), false);
    GifImage& image = Picture(object, {kIconSize, kIconSize});
    IconPromo& promo = object.AddComponent<IconPromo>();
    promo.gifImage = &image;
    engine::Ref<IconPromo> self(&promo);
    object.AddComponent<engine::Button>().onClick().AddListener([self] {
        if (self) self->OnClick();
    });
    object.SetActive(true);
}

// A spot of the top band, `x` of 720 from the left and `y` down from the top.
GameObject& BandSpot(GameObject& main, std::string name, float x, float y, float size) {
    GameObject& spot = engine::ui::AddRect(main, std::move(name), {size, size});
    auto& at = *engine::RectTransform::Of(spot);
    at.setAnchors({0.5f, 1}, {0.5f, 1});
    at.setAnchoredPosition({x - 360, -y});
    return spot;
}

// The one-app channel promotion and the OPPO game-centre button, side by side in the top band
// between the income line and the boost pill.
void PlaceChannelPromotions(GameObject& main) {
    GameObject& widget = BandSpot(main, "ChannelPromo1", 390, 185, kChannelSize);
    widget.SetActive(false);
    GameObject& itemObject = main.scene()->CreateObject("Item");
    itemObject.transform().SetParent(&widget.transform(), false);
    GifImage& image = Picture(itemObject, {kChannelSize, kChannelSize});
    ChannelPromoItem& item = itemObject.AddComponent<ChannelPromoItem>();
    item.gifImage = &image;
    engine::Ref<ChannelPromoItem> clicked(&item);
    itemObject.AddComponent<engine::Button>().onClick().AddListener([clicked] {
        if (clicked) clicked->OnClick();
    });
    widget.AddComponent<ChannelPromo1>().promoItem = &item;
    widget.SetActive(true);

    GameObject& oppo = BandSpot(main, "ChannelPromoOppo", 460, 185, kChannelSize);
    oppo.SetActive(false);
    engine::Button& button =
        kit::RaisedButton(oppo, "Button", {kChannelSize, kChannelSize}, look::kGreen, 16);
    kit::Label(button.gameObject(), "Text", "游戏", look::kSmallSize, {kChannelSize, 40}, {0, 0},
               look::kWhite);
    ChannelPromo_oppo& jump = oppo.AddComponent<ChannelPromo_oppo>();
    engine::Ref<ChannelPromo_oppo> self(&jump);
    button.onClick().AddListener([self] {
        if (self) self->OnClick();
    });
    oppo.SetActive(true);
}

void PlaceInters(GameObject& panels) {
    GameObject& object = engine::ui::AddRect(panels, "IntersPromo");
    object.SetActive(false);
    engine::RectTransform::Of(object)->SetStretch();
    kit::Backdrop(object, 0.75f);
    GameObject& pictureObject = object.scene()->CreateObject("Picture");
    pictureObject.transform().SetParent(&object.transform(), false);
    GifImage& image = Picture(pictureObject, {600, 900});
    IPointer& pointer = pictureObject.AddComponent<IPointer>();
    IntersPromo& promo = object.AddComponent<IntersPromo>();
    promo.gifImage = &image;
    promo.pointer = &pointer;
    engine::Button& close = kit::LayeredButton(object, "CloseBtn", {96, 96}, {0, -560}, look::kGrey,
                                               "X", look::kBodySize);
    engine::Ref<IntersPromo> self(&promo);
    close.onClick().AddListener([self] {
        if (self) self->Close();
    });
    object.SetActive(true);
}

}  // namespace

bool PlacePromotions(engine::Scene& scene) {
    GameObject* main = scene.Find("Canvas/Panel/MainPanel(Clone)");
    GameObject* panels = scene.Find("Canvas/Panel");
    if (!main || !panels) {
        engine::Log::Error("The promotions need the main screen");
        return false;
    }
    PlaceIcon(*main);
    PlaceChannelPromotions(*main);
    PlaceInters(*panels);
    return true;
}

}  // namespace game
