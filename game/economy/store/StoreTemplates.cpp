/*
 * Builds the store's panels in code: objects, labels and buttons are created under a given root,
 * and the parts a panel needs later are put into its fields. RegisterStoreTemplates ties each
 * template name to its builder. The builders share helpers for the pack grid, the offer rows, the
 * single-offer card and the diamond counter. No purchase starts here: the two click listeners just
 * switch tabs, and the buy buttons are handed to the panels. Names and prices come from the
 * catalogue, while the lines that describe an offer are fixed texts and must be changed along with
 * it.
 */
#include "game/economy/store/StoreTemplates.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"
#include "game/economy/store/MoneyPanel.h"
#include "game/economy/store/OfferPanels.h"
#include "game/economy/store/ProductCatalogue.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

const Color kTile = Color::FromHex(0x3A86FF, 0.12f);

std::string Yuan(float price) {
    // The cast cuts off a fraction instead of rounding, which suits prices in whole yuan: 6.0 and
    // 6.5 would both read ¥6.
    return "¥" + std::to_string(static_cast<int>(price));
}

// A diamond pack tile: the diamonds it holds and its price button. Answers the button; the
// tile's diamond is where the flight starts.
engine::Button& PackTile(GameObject& parent, size_t index, Vector2 at,
                         engine::Ref<GameObject>* flightStart) {
    // The index is not range-checked here; PackGrid passes 0 to 5, so the table needs at least six
    // packs. Object names count from 1, so index 0 becomes Pack1.
    const catalogue::Product& pack = catalogue::kDiamondPacks[index];
    engine::Image& tile =
        kit::Rounded(parent, "Pack" + std::to_string(index + 1), {270, 230}, at, kWhite, 24, true);
    // The tile is just a background: it takes no raycasts, so presses are left to its PayBtn.
    tile.setRaycastTarget(false);
    GameObject& diamond =
        kit::Picture(tile.gameObject(), "Diamond", "UIArt/Diamond", {84, 84}, {0, 56}).gameObject();
    // The flight start is optional. BuildPayPanel passes no array for it, and its tiles are built
    // the same way otherwise.
    if (flightStart) *flightStart = &diamond;
    kit::Label(tile.gameObject(), "Amount", std::to_string(pack.diamonds) + "钻石", kBodySize,
               {250, 44}, {0, -8}, kSlate);
    return pop::Button(tile.gameObject(), "PayBtn", {200, 72}, {0, -70}, kOrange, Yuan(pack.price));
}

// Six pack tiles in three rows of two, the first row's centre at `top`.
void PackGrid(GameObject& parent, float top, std::array<engine::Ref<engine::Button>, 6>& buttons,
              std::array<engine::Ref<GameObject>, 6>* flightStarts) {
    for (size_t i = 0; i < 6; ++i) {
        // Whole-number division gives the rows 0, 0, 1, 1, 2, 2, and odd or even picks the column.
        // With top at 260, index 3 lands at x 145, y 10, and index 5 at y -240. Tiles are 270 by
        // 230, so columns 290 apart and rows 250 apart both leave gaps of 20.
        const Vector2 at{i % 2 == 0 ? -145.0f : 145.0f, top - 250.0f * static_cast<float>(i / 2)};
        buttons[i] = &PackTile(parent, i, at, flightStarts ? &(*flightStarts)[i] : nullptr);
    }
}

// One row of the cards and packages: its name, what it gives and its price button.
struct OfferRow {
    // These point to objects that live in the scene under the row's parent. BuildMoneyPanel copies
    // the ones its panel needs before the OfferRow goes out of scope.
    GameObject* row = nullptr;
    engine::Button* buy = nullptr;
    engine::Text* timer = nullptr;
};
OfferRow Row(GameObject& parent, std::string name, std::string_view title, std::string_view line,
             float price, float y) {
    // Positions inside the row are measured from its centre. The texts span x -280 to 80 and the
    // button 125 to 285, within the row's edges at -300 and 300, so wider texts would soon run
    // under the button.
    engine::Image& row =
        kit::Rounded(parent, std::move(name), {600, 104}, {0, y}, kWhite, 20, true);
    row.setRaycastTarget(false);
    engine::Text& t =
        kit::Label(row.gameObject(), "Title", title, kBodySize, {360, 40}, {-100, 22}, kSlate);
    t.setAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text& l = kit::Label(row.gameObject(), "Line", line, kSmallSize - 2, {360, 34},
                                 {-100, -22}, pop::kMuted);
    l.setAlignment(engine::TextAnchor::MiddleLeft);
    OfferRow out;
    out.row = &row.gameObject();
    out.buy = &pop::Button(row.gameObject(), "BuyBtn", {160, 72}, {205, 0}, kOrange, Yuan(price));
    // The countdown shares the button's place, spanning x 95 to 295, and is meant to be read when
    // the button is hidden. It starts empty, so it does not cover the price before then.
    out.timer =
        &kit::Label(row.gameObject(), "LevelTime", "", kSmallSize, {200, 40}, {195, 0}, kBlue);
    return out;
}

// The store's diamond counter at the top left of its card, opposite the close button, and
// the layer above the card that the purchases' diamonds fly in.
void DiamondCounter(GameObject& root, GameObject& card, Vector2 cardSize, MoneyPanel& panel) {
    const Vector2 pill{200, 64};
    const float top = cardSize.y / 2 - 64;
    // For the 660 by 1160 card the centre of the pill is at x -330 + 24 + 100 = -206 and y 580 -
    // 64 = 516. It ends at x -106, while the centred title, narrowed to 180 below, begins at -90,
    // which leaves 16 between them. A wider pill or title would use that up.
    engine::Image& bg = kit::Rounded(
        card, "DiamondBg", pill, {-cardSize.x / 2 + 24 + pill.x / 2, top}, pop::kCounterGround, 24);
    bg.setRaycastTarget(false);
    GameObject& icon = kit::Picture(bg.gameObject(), "DiamondIcon", "UIArt/Diamond", {56, 56},
                                    {-pill.x / 2 + 32, 0})
                           .gameObject();
    engine::Text& text = kit::Label(bg.gameObject(), "DiamondTxt", "", kCounterSize,
                                    {pill.x - 70, 56}, {28, 0}, kWhite);
    // The title keeps to the middle, clear of the counter.
    if (engine::Transform* title = card.transform().Find("Title"))
        engine::RectTransform::Of(title->gameObject())->setSizeDelta({180, 80});
    GameObject& flights = engine::ui::AddRect(root, "Flights");
    engine::RectTransform::Of(flights)->SetStretch();
    CurrencyEffect& effect = bg.gameObject().AddComponent<CurrencyEffect>();
    effect.coinText = &text;
    effect.coinPrefab = "Effects/FlyDiamond";
    effect.currencyType = CurrencyEffect::CurrencyType::diamond;
    effect.targetPos = &icon;
    effect.EffectRoot = &flights;
    // The fields are filled first and the component is handed over switched off, so whoever
    // enables it finds it complete.
    effect.setEnabled(false);
    panel.diamondCurrencyEffect = &effect;
}

void BuildMoneyPanel(GameObject& root) {
    MoneyPanel& panel = kit::PanelRoot<MoneyPanel>(root);
    const Vector2 size{660, 1160};
    GameObject& body = pop::ClosableCard(root, size, "商店", panel.closeBtn);
    panel.panelRoot = &body;
    // Has to follow ClosableCard: it looks for the card's Title, and its layer for the flying
    // diamonds must be added to the root after the card to be drawn above it.
    DiamondCounter(root, body, size, panel);

    // The two tabs: the diamond packs and the cards and packages.
    engine::Button& shopTab = pop::Button(body, "ShopTab", {250, 72}, {-135, 440}, kBlue, "钻石");
    engine::Button& propertyTab =
        pop::Button(body, "Property", {250, 72}, {135, 440}, kOrange, "会员与礼包");
    panel.property = &propertyTab.gameObject();

    // This section and PropertyItem below are both stretched over the whole card, so they overlap
    // and just one should show at a time. Neither is hidden here; the choice goes through
    // ShowSection.
    GameObject& shop = engine::ui::AddRect(body, "Shop");
    engine::RectTransform::Of(shop)->SetStretch();
    panel.shop = &shop;
    // The rows are centred at y 260, 10 and -240. The first one's upper edge at 375 stays below
    // the tabs, which end at 404, and the last one's lower edge at -355 leaves room for the line
    // at -500.
    PackGrid(shop, 260, panel.payBtns, &panel.coinfactorys);
    panel.ads = &kit::Label(shop, "Ads", "购买会员卡，每天登录领钻石", kSmallSize, {600, 40},
                            {0, -500}, pop::kMuted)
                     .gameObject();

    GameObject& items = engine::ui::AddRect(body, "PropertyItem");
    engine::RectTransform::Of(items)->SetStretch();
    panel.propertyItem = &items;
    float y = 340;
    // Rows are 104 high, so a step of 116 leaves 12 between them. The eighth and last row sits at
    // 340 - 7 * 116 = -472, with its lower edge at -524, inside the card's bottom at -580. One
    // more row would not fit.
    const float step = 116;
    // Line i describes row i of kCards, so the order must match. Amounts and days are written out
    // and do not follow the catalogue by themselves.
    const char* cardLines[] = {"立得30钻石，次日再领30，1天", "立得35钻石，每天再领35，7天",
                               "立得40钻石，每天再领40，30天"};
    for (size_t i = 0; i < 3; ++i) {
        const catalogue::CardProduct& card = catalogue::kCards[i];
        OfferRow r = Row(items, "Card" + std::to_string(i + 1), card.product.name, cardLines[i],
                         card.product.price, y);
        panel.vipBtns[i] = r.buy;
        // Slots 0 to 2 of unGetGo and levelTime belong to the cards and slot 3 to the starter
        // pack. Slot 4, set here in unGetGo alone, is the value pack. The object stored is the
        // button's, so hiding it uncovers the timer while the row stays.
        panel.unGetGo[i] = &r.buy->gameObject();
        panel.levelTime[i] = r.timer;
        y -= step;
    }
    OfferRow starter = Row(items, "NewPackage", catalogue::kStarterPack.name,
                           "立得30钻石，每天再领30，7天", catalogue::kStarterPack.price, y);
    panel.newPackageBtn = starter.buy;
    panel.unGetGo[3] = &starter.buy->gameObject();
    panel.levelTime[3] = starter.timer;
    y -= step;
    OfferRow value = Row(items, "SuperPackage", catalogue::kValuePack.name,
                         "立得50钻石，永久每天再领50", catalogue::kValuePack.price, y);
    panel.superPackageBtn = value.buy;
    panel.unGetGo[4] = &value.buy->gameObject();
    // Owned for good: the text under the offer shows once the offer is hidden.
    value.timer->setText("已拥有");
    // Children are drawn in sibling order, so as the first child the text lies behind the price
    // button. It needs no further switching, and the panel is given no pointer to it.
    value.timer->transform().SetAsFirstSibling();
    y -= step;
    OfferRow revive = Row(items, "FuHuoPackage", catalogue::kRevivePack.name,
                          "10次免费复活和30钻石", catalogue::kRevivePack.price, y);
    panel.fuHuoBtn = revive.buy;
    // The panel gets the whole row here, not just the button's object as in unGetGo.
    panel.fuhuoAds = revive.row;
    // The revive pack can be bought again while it runs: its countdown sits before the button.
    engine::RectTransform::Of(revive.timer->gameObject())->setAnchoredPosition({45, -22});
    // At x 45 with a width of 150 the countdown spans -30 to 120 and ends 5 before the button. It
    // lies at the height of the Line text, whose box reaches 80, so a longer description would run
    // into it.
    engine::RectTransform::Of(revive.timer->gameObject())->setSizeDelta({150, 34});
    panel.fuhuo_timer = revive.timer;
    y -= step;
    OfferRow summer = Row(items, "VacationPackage", catalogue::kSummerPack.name, "立得6000钻石",
                          catalogue::kSummerPack.price, y);
    panel.vacationBtn = summer.buy;
    panel.onVocationAds = summer.row;
    // Row makes a timer for every offer; this one has no countdown, so its timer is hidden and not
    // handed to the panel.
    summer.timer->gameObject().SetActive(false);
    y -= step;
    OfferRow first = Row(items, "FirstBuyPackage", catalogue::kFirstBuyPack.name,
                         "立得50钻石，之后每天再领50，7天", catalogue::kFirstBuyPack.price, y);
    panel.firstBuyBtn = first.buy;
    first.timer->gameObject().SetActive(false);

    // The tabs switch the two sections.
    panel.shopTab = &shopTab;
    panel.propertyTab = &propertyTab;
    // The listeners hold a Ref and test it before use, so a click after the panel is gone does
    // nothing.
    engine::Ref<MoneyPanel> self(&panel);
    shopTab.onClick().AddListener([self] {
        if (self) self->ShowSection(true);
    });
    propertyTab.onClick().AddListener([self] {
        if (self) self->ShowSection(false);
    });
}

// A package offer: its name, a big diamond with the amount, its lines and the price button.
template <class Panel>
Panel& OfferCard(GameObject& root, std::string_view title, const catalogue::Product& product,
                 std::string_view line1, std::string_view line2) {
    // Any Panel type with closeBtn, panelRoot and buyBtn fits, with no common base needed. The
    // panel is returned so that a builder can add parts of its own, as two of the four do with
    // ads.
    Panel& panel = kit::PanelRoot<Panel>(root);
    const Vector2 size{620, 700};
    GameObject& body = pop::ClosableCard(root, size, title, panel.closeBtn);
    panel.panelRoot = &body;
    engine::Image& glow =
        engine::ui::AddImage(body, "Glow", {420, 200}, {0, 150}, Color::FromHex(0x3A86FF, 0.18f));
    kit::Sliced(glow, 48);
    glow.setRaycastTarget(false);
    kit::Picture(body, "Diamond", "UIArt/Diamond", {110, 110}, {-110, 150});
    // The big number follows the catalogue, but line1 repeats the amount as fixed text, so a
    // changed amount needs both.
    engine::Text& amount = kit::Label(body, "Amount", std::to_string(product.diamonds), 56,
                                      {220, 90}, {60, 150}, kSlate);
    amount.setAlignment(engine::TextAnchor::MiddleLeft);
    kit::Label(body, "Line1", line1, kBodySize, {560, 44}, {0, 10}, kSlate);
    kit::Label(body, "Line2", line2, kSmallSize, {560, 36}, {0, -40}, pop::kMuted);
    // Placed from the card's lower edge: -350 + 100 = -250, so the button's top is at -194. That
    // leaves room for the extra line which some offers put at -90.
    panel.buyBtn = &pop::Button(body, "BuyBtn", {300, 112}, {0, -size.y / 2 + 100}, kOrange,
                                Yuan(product.price) + " 购买");
    return panel;
}

void BuildNewPackagePanel(GameObject& root) {
    OfferCard<NewPackagePanel>(root, catalogue::kStarterPack.name, catalogue::kStarterPack,
                               "立得30钻石", "7天内每天登录再领30钻石");
}

void BuildSuperPackage(GameObject& root) {
    OfferCard<SuperPackage>(root, catalogue::kValuePack.name, catalogue::kValuePack, "立得50钻石",
                            "永久每天登录再领50钻石");
}

void BuildOnVocationPackage(GameObject& root) {
    OnVocationPackage& panel = OfferCard<OnVocationPackage>(
        root, catalogue::kSummerPack.name, catalogue::kSummerPack, "立得6000钻石", "暑期限定");
    panel.ads = &kit::Label(*panel.panelRoot, "Ads", "购买后畅享游戏", kSmallSize, {560, 36},
                            {0, -90}, pop::kMuted)
                     .gameObject();
}

void BuildFirstBuyPanel(GameObject& root) {
    FirstBuyPanel& panel =
        OfferCard<FirstBuyPanel>(root, catalogue::kFirstBuyPack.name, catalogue::kFirstBuyPack,
                                 "立得50钻石", "之后7天内每天登录再领50钻石");
    panel.ads = &kit::Label(*panel.panelRoot, "Ads", "首次充值专享", kSmallSize, {560, 36},
                            {0, -90}, pop::kMuted)
                     .gameObject();
}

void BuildOutPutPanel(GameObject& root) {
    // Built without OfferCard, since this product shows a badge where the others show a diamond
    // amount. The button keeps the same distance from the lower edge: -320 + 100 = -220.
    OutPutPanel& panel = kit::PanelRoot<OutPutPanel>(root);
    const Vector2 size{620, 640};
    GameObject& body = pop::ClosableCard(root, size, catalogue::kDoubleIncome.name, panel.closeBtn);
    panel.panelRoot = &body;
    engine::Image& badge = engine::ui::AddImage(body, "Badge", {170, 170}, {0, 130}, kOrange);
    kit::Sliced(badge, 48);
    badge.setRaycastTarget(false);
    kit::Label(badge.gameObject(), "Text", "x2", 72, {170, 170}, {0, 2}, kWhite);
    kit::Label(body, "Line1", "所有车辆的收益永久翻倍", kBodySize, {560, 44}, {0, -10}, kSlate);
    panel.buyBtn = &pop::Button(body, "BuyBtn", {300, 112}, {0, -size.y / 2 + 100}, kOrange,
                                Yuan(catalogue::kDoubleIncome.price) + " 购买");
}

void BuildPayPanel(GameObject& root) {
    PayPanel& panel = kit::PanelRoot<PayPanel>(root);
    const Vector2 size{660, 900};
    GameObject& body = pop::ClosableCard(root, size, "钻石", panel.closeBtn);
    panel.panelRoot = &body;
    // Three rows at 230, -20 and -270 end at -385, inside the card's bottom at -450. The null
    // leaves out the flight starts.
    PackGrid(body, 230, panel.payBtns, nullptr);
}

}  // namespace

void RegisterStoreTemplates() {
    // The builders are passed as functions and do not run here. A new store panel needs its own
    // pair of name and builder in this list.
    RegisterTemplateSet("UI/MoneyPanel", {{"UI/MoneyPanel", BuildMoneyPanel},
                                          {"UI/PayPanel", BuildPayPanel},
                                          {"UI/OutPutPanel", BuildOutPutPanel},
                                          {"UI/FirstBuyPanel", BuildFirstBuyPanel},
                                          {"UI/OnVocationPackage", BuildOnVocationPackage},
                                          {"UI/SuperPackage", BuildSuperPackage},
                                          {"UI/NewPackagePanel", BuildNewPackagePanel}});
}

}  // namespace game
