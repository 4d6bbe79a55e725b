/*
 * Builds the object trees of the shop panel and its two kinds of row, and points the fields of
 * their components at the parts made here. The badge pictures are registered before the templates
 * because the car row loads them by name. The row builders also connect their buy buttons to the
 * row's Buy, while the panel's buttons are just stored here, for the panel to bind when it wakes.
 */
#include "game/economy/shop/ShopTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"
#include "game/economy/shop/ShopCarItem.h"
#include "game/economy/shop/ShopItemItem.h"
#include "game/economy/shop/ShopPanel.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

constexpr Vector2 kRowSize{600, 150};

// A paid-unlock badge: a rounded tag with one white chevron per level it unlocks.
engine::SpriteRef DrawPayBadge(const std::string& name, int levels, Color color) {
    const int w = 120, h = 44, r = 14;
    // Four bytes a pixel (red, green, blue, alpha), rows one after another, starting fully
    // transparent.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The pixel's centre is clamped to the tag's rectangle shrunk by r on each side. The
            // distance to that clamped point rounds the corners and leaves the sides straight: the
            // corner pixel (0, 0) is about 19.1 from (14, 14), more than r, so it lies outside.
            const float cx = std::clamp(x + 0.5f, float(r), float(w - r));
            const float cy = std::clamp(y + 0.5f, float(r), float(h - r));
            const float inside = r - std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // The half added here spreads the edge over one pixel: alpha rises from 0 at half a
            // pixel outside the outline to 1 at half a pixel inside.
            const float alpha = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            // Chevrons pointing up, side by side in the tag's middle.
            bool chevron = false;
            for (int i = 0; i < levels; ++i) {
                // Centres lie 26 apart around the middle at 60: one chevron sits at 60, two at 47
                // and 73, three at 34, 60 and 86.
                const float mx = w / 2.0f + (i - (levels - 1) / 2.0f) * 26;
                const float dx = std::abs(x + 0.5f - mx), dy = y + 0.5f - (h / 2.0f - 6);
                // The band starts at row 16 in the chevron's middle and drops 0.8 a pixel towards
                // both sides. It is 6 thick and reaches 10 to each side, which leaves a gap of 6
                // between neighbours.
                chevron = chevron || (dy >= dx * 0.8f && dy <= dx * 0.8f + 6 && dx <= 10);
            }
            // The chevron changes the colour alone; alpha comes from the tag's outline in both
            // cases. Colour is written even where alpha is 0, so smoothing at the edge does not
            // mix in black.
            const Color c = chevron ? Color{1, 1, 1, 1} : color;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(std::lround(255 * c.r));
            p[1] = static_cast<uint8_t>(std::lround(255 * c.g));
            p[2] = static_cast<uint8_t>(std::lround(255 * c.b));
            p[3] = static_cast<uint8_t>(std::lround(255 * alpha));
        }
    }
    return engine::Sprite::Create(name, w, h, std::move(px));
}

void RegisterPayBadges() {
    const Color colors[] = {Color::FromHex(0xE63946), Color::FromHex(0x8338EC),
                            Color::FromHex(0xFB5607)};
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Shop/PayBadge" + std::to_string(i + 1);
        // A name already registered is kept, which makes a repeated call harmless.
        if (engine::SpriteLibrary::Has(path)) continue;
        // The name, index and colour are captured by value, since the loop's variables are gone
        // once this function returns.
        engine::SpriteLibrary::Register(
            path, [path, i, c = colors[i]] { return DrawPayBadge(path, i + 1, c); });
    }
}

// A price line inside a buy button: an icon and the price text "Price".
engine::Text& PriceLine(GameObject& button, std::string name, std::string_view icon) {
    // The icon covers -84 to -44 across the line and the text box -45 to 85, so a wider text box
    // would run under the icon.
    GameObject& line = engine::ui::AddRect(button, std::move(name), {180, 60}, {0, 4});
    kit::Picture(line, "Icon", icon, {40, 40}, {-64, 0});
    engine::Text& price =
        kit::Label(line, "Price", "0", kSmallSize + 2, {130, 56}, {20, 0}, kWhite);
    return price;
}

void BuildCarRow(GameObject& root) {
    pop::ListRow(root, kRowSize);
    ShopCarItem& row = root.AddComponent<ShopCarItem>();
    row.carImage = &kit::Picture(root, "CarImage", "Car/1", {180, 120}, {-190, 0});
    engine::Text& name = kit::Label(root, "CarName", "", kBodySize - 2, {220, 44}, {0, 26}, kSlate);
    row.carName = &name;
    engine::Text& level = kit::Label(root, "CarLevel", "1", kSmallSize, {220, 36}, {0, -26}, kBlue);
    row.carLevelText = &level;

    // The buy button, the ad button and the grey block below share one place and size.
    // CarRowLookFor turns on one of the three for each state it handles.
    engine::Button& buy = pop::Button(root, "CanBuy", {190, 100}, {188, 0}, kOrange, "");
    row.canBuy = &buy;
    row.diamondPrice = &PriceLine(buy.gameObject(), "DiamondLine", "UIArt/Diamond");
    row.coinPrice = &PriceLine(buy.gameObject(), "CoinLine", "UIArt/Coin");
    // The paid unlock: its badge above the price in yuan.
    GameObject& pay = engine::ui::AddRect(buy.gameObject(), "PayBuy", {180, 96}, {0, 4});
    row.payBuy = &pay;
    row.payImg = &kit::Picture(pay, "PayImg", "Shop/PayBadge1", {120, 44}, {0, 20});
    row.payPriceTxt = &kit::Label(pay, "PayText", "解锁", kSmallSize, {180, 36}, {0, -22}, kWhite);
    for (int i = 0; i < 3; ++i)
        row.paySprites[static_cast<size_t>(i)] =
            engine::SpriteLibrary::Load("Shop/PayBadge" + std::to_string(i + 1));

    engine::Button& ad = pop::AdButton(root, "AdBuy", {190, 100}, {188, 0}, "免费");
    row.adBuy = &ad.gameObject();
    engine::Image& locked = kit::Rounded(root, "CanNotBuy", {190, 100}, {188, 0}, kGrey);
    // The grey block's picture takes no touches, so a drag that starts on it can reach what lies
    // behind.
    locked.setRaycastTarget(false);
    kit::Label(locked.gameObject(), "Text", "未解锁", kBodySize - 4, {180, 90}, {0, 0}, kWhite);
    row.canNotBuy = &locked.gameObject();
    // The discount badge at the buy button's corner.
    engine::Image& badge =
        kit::Rounded(root, "Discount", {84, 40}, {258, 52}, Color::FromHex(0xE63946), 16);
    // The badge overlaps the buy button's upper right corner and would otherwise swallow taps
    // there.
    badge.setRaycastTarget(false);
    row.recducePrice =
        &kit::Label(badge.gameObject(), "Text", "", kSmallSize - 4, {84, 40}, {0, 0}, kWhite);

    // The handlers hold a Ref instead of a plain pointer, so a click that arrives after the row is
    // destroyed finds null and does nothing. Both buttons call the same Buy without arguments, so
    // the row itself has to know how the car is paid for.
    engine::Ref<ShopCarItem> self(&row);
    auto buyNow = [self] {
        if (ShopCarItem* r = self.get()) r->Buy();
    };
    buy.onClick().AddListener(buyNow);
    ad.onClick().AddListener(buyNow);
}

void BuildCardRow(GameObject& root) {
    pop::ListRow(root, kRowSize);
    ShopItemItem& row = root.AddComponent<ShopItemItem>();
    // The two looks: an up arrow on green for income, a tag on blue for discounts.
    auto look = [&](const char* name, Color color, const char* glyph) -> GameObject& {
        engine::Image& icon = kit::Rounded(root, name, {120, 120}, {-220, 0}, color, 24);
        icon.setRaycastTarget(false);
        // The glyph is raised by 22 to leave the lower part of the square free for the percent
        // text, which is centred at -26.
        kit::Label(icon.gameObject(), "Glyph", glyph, kTitleSize, {120, 60}, {0, 22}, kWhite);
        return icon.gameObject();
    };
    row.speed = &look("Speed", kGreen, "↑");
    row.disCount = &look("DisCount", kBlue, "折");
    // The percent sits on whichever look is shown.
    row.percent = &kit::Label(root, "Percent", "", kSmallSize + 2, {120, 40}, {-220, -26}, kWhite);
    row.cardName = &kit::Label(root, "CardName", "", kBodySize - 2, {260, 44}, {-10, 26}, kSlate);
    row.cardDesc =
        &kit::Label(root, "CardDesc", "", kSmallSize - 2, {260, 36}, {-10, -24}, pop::kMuted);

    // The unlock button, the grey block and the owned mark are stacked at one place, one for each
    // ShopItemState, so no more than one may be active at a time.
    engine::Button& unlock = pop::Button(root, "UnlockBtn", {170, 100}, {196, 0}, kOrange, "");
    kit::Picture(unlock.gameObject(), "Coin", "UIArt/Coin", {40, 40}, {-52, 4});
    row.price =
        &kit::Label(unlock.gameObject(), "Price", "", kSmallSize + 2, {110, 56}, {24, 4}, kWhite);
    // The row keeps the button's object, not the button, as it does for the other two marks, so
    // all three can be switched the same way.
    row.UnlockBtn = &unlock.gameObject();
    engine::Image& locked = kit::Rounded(root, "LockedBtn", {170, 100}, {196, 0}, kGrey);
    locked.setRaycastTarget(false);
    kit::Label(locked.gameObject(), "Text", "未解锁", kBodySize - 4, {160, 90}, {0, 0}, kWhite);
    row.LockedBtn = &locked.gameObject();
    engine::Image& owned =
        kit::Rounded(root, "UnLocked", {170, 100}, {196, 0}, Color::FromHex(0x2EC4B6, 0.25f));
    owned.setRaycastTarget(false);
    kit::Label(owned.gameObject(), "Text", "已拥有", kBodySize - 4, {160, 90}, {0, 0}, kGreen);
    row.UnLocked = &owned.gameObject();

    engine::Ref<ShopItemItem> self(&row);
    unlock.onClick().AddListener([self] {
        if (ShopItemItem* r = self.get()) r->Buy();
    });
}

void BuildShopPanel(GameObject& root) {
    ShopPanel& panel = kit::PanelRoot<ShopPanel>(root);
    const Vector2 size{660, 1140};
    GameObject& body = pop::ClosableCard(root, size, "商店", panel.closeBtn);
    panel.panelRoot = &body;
    panel.carTabBtn =
        &pop::Button(body, "CarTab", {250, 84}, {-135, size.y / 2 - 170}, kOrange, "车辆");
    panel.cardTabBtn =
        &pop::Button(body, "CardTab", {250, 84}, {135, size.y / 2 - 170}, kBlue, "增益卡");
    const Vector2 listSize{624, 900};
    // Puts the list's lower edge 24 above the card's: -570 + 24 + 450 = -96. Its upper edge is
    // then at 354, just under the tabs, whose lower edge is at 400 - 42 = 358. A taller list or
    // lower tabs would overlap.
    const Vector2 listAt{0, -size.y / 2 + 24 + listSize.y / 2};
    // Both lists get the same size and place, so the panel must show one and hide the other.
    panel.carList =
        &pop::ScrollList(body, "CarList", listSize, listAt, panel.shopCarItemRoot).gameObject();
    panel.cardList =
        &pop::ScrollList(body, "CardList", listSize, listAt, panel.shopItemRoot).gameObject();
}

}  // namespace

void RegisterShopTemplates() {
    RegisterPayBadges();
    RegisterTemplateSet("UI/ShopPanel", {{"UI/ShopCarItem", BuildCarRow},
                                         {"UI/ShopItemItem", BuildCardRow},
                                         {"UI/ShopPanel", BuildShopPanel}});
}

}  // namespace game
