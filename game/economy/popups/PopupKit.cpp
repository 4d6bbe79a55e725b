/*
 * Builds the pieces the pop-ups share out of the common UI kit, each under the parent it is given,
 * and hands back the parts a caller has to fill or listen to. The ad and diamond buttons are the
 * plain Button with an empty caption, on which they lay a picture and a label of their own.
 * PlaceMainButton, SetPressable and Recolour work on buttons that already exist and can be called
 * again whenever the state changes.
 */
#include "game/economy/popups/PopupKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/DrawnArt.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/CounterStrip.h"

namespace game::popup_kit {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace look;

GameObject& ClosableCard(GameObject& root, Vector2 size, std::string_view title,
                         engine::Ref<engine::Button>& closeBtn) {
    // The backdrop has to be added first: later siblings are drawn over earlier ones, so the card
    // ends up on top of it.
    kit::Backdrop(root, 0.7f);
    GameObject& card = kit::Card(root, "Body", size, title);
    closeBtn = &kit::CloseButton(card, size);
    return card;
}

engine::Button& Button(GameObject& parent, std::string name, Vector2 size, Vector2 at, Color color,
                       std::string_view caption) {
    return kit::LayeredButton(parent, std::move(name), size, at, color, caption, kBodySize);
}

engine::Button& DiamondButton(GameObject& parent, std::string name, Vector2 size, Vector2 at,
                              int price, std::string_view caption) {
    engine::Button& b = Button(parent, std::move(name), size, at, kOrange, "");
    // The space is added only with a caption: price 50 gives "50" alone, or "50 " followed by the
    // caption.
    const std::string text =
        std::to_string(price) + (caption.empty() ? "" : " ") + std::string(caption);
    // Positions count from the button's centre. At width 270 the diamond's centre is at -135 + 40
    // = -95 and its right edge at -73, about where the 200 wide label centred on 26 begins.
    // Changing one offset means changing the other.
    const float iconX = -size.x / 2 + 40;
    kit::Picture(b.gameObject(), "Diamond", "UIArt/Diamond", {44, 44}, {iconX, 4});
    kit::Label(b.gameObject(), "Price", text, kBodySize, {size.x - 70, size.y - 16}, {26, 4},
               kWhite);
    return b;
}

PayOrAd PayOrAdButtons(GameObject& card, Vector2 cardSize, std::string payName, int price,
                       std::string_view payCaption, std::string adName,
                       std::string_view adCaption) {
    const Vector2 size{270, 112};
    // On a card 900 high this gives -450 + 90 = -360, so the buttons, 112 high, end 34 above the
    // card's lower edge. At 270 wide and centred on -140 and 140 they leave a gap of 10.
    const float y = -cardSize.y / 2 + 90;
    return {&DiamondButton(card, std::move(payName), size, {-140, y}, price, payCaption),
            &AdButton(card, std::move(adName), size, {140, y}, adCaption)};
}

engine::Button& AdButton(GameObject& parent, std::string name, Vector2 size, Vector2 at,
                         std::string_view caption) {
    engine::Button& b = Button(parent, std::move(name), size, at, kGreen, "");
    kit::Picture(b.gameObject(), "Play", "UIArt/Play", {36, 36}, {-size.x / 2 + 44, 4});
    kit::Label(b.gameObject(), "Text", caption, kBodySize, {size.x - 96, size.y - 16}, {24, 4},
               kWhite);
    return b;
}

GameObject& RewardLine(GameObject& parent, std::string name, std::string_view icon, Vector2 at) {
    engine::Image& strip =
        kit::Rounded(parent, std::move(name), {300, 76}, at, Color::FromHex(0x3A86FF, 0.14f));
    strip.setRaycastTarget(false);
    // The label is created before the icon so that it is the strip's first child; the other order
    // would hand the picture to code that looks there for the amount.
    engine::Text& amount =
        kit::Label(strip.gameObject(), "Amount", "", kCounterSize, {200, 64}, {40, 0}, kSlate);
    amount.setAlignment(engine::TextAnchor::MiddleLeft);
    kit::Picture(strip.gameObject(), "Icon", icon, {60, 60}, {-110, 0});
    return strip.gameObject();
}

CounterTexts Counters(GameObject& root, bool withCoins, float y) {
    GameObject& bar = engine::ui::AddRect(root, "Counters", {672, 64}, {0, y});
    auto pill = [&](std::string name, std::string_view icon, float x, float width) {
        engine::Image& bg = kit::Rounded(bar, name + "Bg", {width, 60}, {x, 0}, kCounterGround);
        bg.setRaycastTarget(false);
        if (!icon.empty()) {
            kit::Picture(bg.gameObject(), "Icon", icon, {52, 52}, {-width / 2 + 30, 0});
        } else {
            kit::Label(bg.gameObject(), "Caption", "点券", kSmallSize, {60, 52},
                       {-width / 2 + 36, 0}, kGold);
        }
        // The name is moved from only here, after the background has used it for its "Bg" name;
        // moving it earlier would leave that name unspecified.
        return &kit::Label(bg.gameObject(), std::move(name), "", kSmallSize + 4, {width - 70, 52},
                           {24, 0}, kWhite);
    };
    CounterTexts texts;
    if (withCoins) texts.coin = pill("CoinTxt", "UIArt/Coin", -220, 220);
    // With coins the three pills span -330 to -110, -90 to 130 and 150 to 350, with gaps of 20.
    // Without coins the two left span -220 to 0 and 30 to 230, closer to the middle.
    texts.diamond = pill("DiamondTxt", "UIArt/Diamond", withCoins ? 20 : -110, 220);
    texts.currency = pill("CurrencyTxt", "", withCoins ? 250 : 130, 200);
    // The strip goes on the root because it switches the bar off and on and compares the root with
    // its sibling pop-ups. Without coins texts.coin stays null, which the strip's refresh skips.
    CounterStrip& strip = root.AddComponent<CounterStrip>();
    strip.bar = &bar;
    strip.coin = texts.coin;
    strip.diamond = texts.diamond;
    strip.currency = texts.currency;
    return texts;
}

void PlaceMainButton(engine::Button& main, const GameObject* second) {
    engine::RectTransform* rt = engine::RectTransform::Of(main.gameObject());
    if (!rt) return;
    // The second button's state must be set before this call. Only x changes: -140 is the left
    // place of PayOrAdButtons, and y stays as it was laid out.
    const bool pair = second && second->activeSelf();
    rt->setAnchoredPosition({pair ? -140.0f : 0.0f, rt->anchoredPosition().y});
}

engine::ScrollRect& ScrollList(GameObject& parent, std::string name, Vector2 size, Vector2 at,
                               engine::Ref<GameObject>& content) {
    engine::Image& view =
        engine::ui::AddImage(parent, std::move(name), size, at, Color::FromHex(0x3A86FF, 0.06f));
    view.gameObject().AddComponent<engine::RectMask>();
    GameObject& column = engine::ui::AddRect(view.gameObject(), "Content", {size.x, size.y});
    auto& rt = *engine::RectTransform::Of(column);
    // Anchors and pivot at the top centre make the column grow downwards, so the first row stays
    // at the top as rows are added.
    rt.setAnchors({0.5f, 1}, {0.5f, 1});
    rt.setPivot({0.5f, 1});
    rt.setAnchoredPosition({0, 0});
    auto& layout = column.AddComponent<engine::LinearLayout>(engine::LinearLayout::Axis::Vertical);
    layout.setSpacing(12);
    layout.setPadding({0, 0, 12, 12});
    layout.setChildAlignment(engine::TextAnchor::UpperCenter);
    // The column's height follows its rows from here on; the viewport's height given above is only
    // its starting size.
    layout.setFitContent(true);
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.setContent(&rt);
    scroll.setHorizontal(false);
    scroll.setMovementType(engine::ScrollRect::MovementType::Clamped);
    content = &column;
    return scroll;
}

void ListRow(GameObject& root, Vector2 size) {
    root.AddComponent<engine::RectTransform>().setSizeDelta(size);
    engine::Image& bg = root.AddComponent<engine::Image>();
    bg.setColor(kWhite);
    // The sprite is drawn sliced so that its frame and corners keep their shape at whatever row
    // size is asked for.
    bg.setSprite(FramedSprite(24));
    bg.setType(engine::Image::Type::Sliced);
    bg.setRaycastTarget(false);
}

void SetPressable(engine::Button& button, bool on, Color color) {
    // The colour is not remembered while the button is off, so the caller has to pass it again
    // when turning it on.
    button.setInteractable(on);
    Recolour(button, on ? color : kGrey);
}

void Recolour(engine::Button& button, Color color) {
    // The button's own image is the darker edge and its child "Face" carries the plain colour.
    // Either may be missing and is then skipped; caption and icon keep their colours.
    if (auto* edge = button.gameObject().GetComponent<engine::Image>())
        edge->setColor(kit::Darker(color));
    if (engine::Transform* face = button.transform().Find("Face"))
        if (auto* image = face->gameObject().GetComponent<engine::Image>()) image->setColor(color);
}

}  // namespace game::popup_kit
