#include "game/economy/main/MainPanelTemplate.h"

#include <string>

#include <type_traits>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/DrawnArt.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/daily/LotteryTemplates.h"
#include "game/economy/main/CurrencyEffect.h"
#include "game/economy/main/MainPanel.h"

namespace game {
namespace {

using namespace look;
using kit::Label;
using kit::Picture;
using kit::Raised;
using kit::RaisedButton;
using kit::Sliced;

using engine::Color;
using engine::GameObject;
using engine::Vector2;
constexpr float kMargin = 24, kTouch = 96;
// The portrait layout's width. A wider window keeps it centred (the canvas grows sideways);
// a taller one gives the grid the extra height.
constexpr float kLayoutWidth = 720;
// The band of the counters at the top, and the height of the bottom rows (quick buy and the
// race starts) with the level strip above them.
constexpr float kTopBarHeight = 220, kBottomHeight = 441;
// The side columns' inner edge, from the layout's side.
constexpr float kColumnInner = kMargin + kTouch;
// The gap between the grid's place and what surrounds it.
constexpr float kGridGap = 12;
// The experience bar from the level badge, and the air-drop bubble (at its full pulse) after it.
constexpr float kExpBarLeft = 140, kExpBarWidth = 236;
constexpr float kAirDropSize = 96, kAirDropX = 440;
// The currency's row under the counters, and the column of the multiplier and the boost.
constexpr float kCurrencyRow = 118, kBoostX = 570;
// The garage preview's window: as wide as the grid's place, right under it and above the level
// strip.
constexpr float kShowroomWidth = kLayoutWidth - 2 * (kColumnInner + kGridGap);
constexpr float kShowroomHeight = 150;
constexpr float kShowroomBottom = kBottomHeight + kGridGap;

// Where a child sits: `x` from the left edge of the centred portrait layout, `y` down from the
// parent's top (Top), up from its bottom (Bottom) or from its centre (Middle, positive up).
enum class Edge { Top, Middle, Bottom };

void Place(GameObject& o, float x, float y, Edge edge) {
    auto& rt = *engine::RectTransform::Of(o);
    float ay = edge == Edge::Top ? 1.0f : edge == Edge::Bottom ? 0.0f : 0.5f;
    rt.setAnchors({0.5f, ay}, {0.5f, ay});
    rt.setAnchoredPosition({x - kLayoutWidth / 2, edge == Edge::Top ? -y : y});
}

// White text on coloured ground carries a dark outline.
engine::Text& Outlined(engine::Text& text) {
    engine::Outline& outline = text.gameObject().AddComponent<engine::Outline>();
    outline.effectColor = Color{0.11f, 0.16f, 0.23f, 0.6f};
    outline.effectDistance = {2, -2};
    return text;
}

// A button that switches between two faces: child 0 and child 1, each its own raised image.
// The button's own image only takes the presses.
engine::Button& TwoFacedButton(GameObject& parent, std::string name, Vector2 size,
                               std::string first, Color firstColor, std::string second,
                               Color secondColor) {
    engine::Button& b =
        engine::ui::AddButton(parent, std::move(name), size, {0, 0}, Color{1, 1, 1, 0});
    for (auto& [face, color] : {std::pair{first, firstColor}, std::pair{second, secondColor}}) {
        engine::Image& image = engine::ui::AddImage(b.gameObject(), face, size, {0, 0}, color);
        Raised(image, 24);
        image.setRaycastTarget(false);
    }
    return b;
}

// A red dot at the top right of a button, hidden until its rule shows it.
void Badge(GameObject& button, std::string name) {
    Vector2 size = engine::RectTransform::Of(button)->sizeDelta();
    engine::Image& dot = engine::ui::AddImage(button, std::move(name), {24, 24},
                                              {size.x / 2 - 10, size.y / 2 - 10}, kRed);
    Sliced(dot, 12);
    dot.setRaycastTarget(false);
    dot.gameObject().SetActive(false);
}

// A side button: a square feature button with its pictogram on the face and its caption
// beneath.
GameObject& SideButton(GameObject& column, std::string name, std::string_view caption,
                       std::string_view pictogram, float y, Color color) {
    engine::Button& b = RaisedButton(column, std::move(name), {kTouch, kTouch}, color);
    auto& rt = *engine::RectTransform::Of(b.gameObject());
    rt.setAnchors({0.5f, 1}, {0.5f, 1});
    rt.setAnchoredPosition({0, -kTouch / 2 - y});
    Picture(b.gameObject(), "Icon", PictogramPath(pictogram), {60, 60}, {0, 4});
    Label(b.gameObject(), "Text", caption, kSmallSize, {kTouch + 24, 36}, {0, -kTouch / 2 - 18},
          kSlate);
    return b.gameObject();
}

// A counter pill: icon at its left end, the value in the middle.
GameObject& Counter(GameObject& bar, std::string name, std::string_view icon, float x, float y,
                    float width) {
    engine::Image& bg = engine::ui::AddImage(bar, std::move(name), {width, 64}, {0, 0},
                                             Color{0.11f, 0.16f, 0.23f, 0.55f});
    Sliced(bg, 24);
    Place(bg.gameObject(), x + width / 2, y, Edge::Top);
    Picture(bg.gameObject(), std::string(icon == "UIArt/Coin" ? "CoinIcon" : "DiamondIcon"), icon,
            {64, 64}, {-width / 2 + 20, 0});
    return bg.gameObject();
}

void BuildTopBar(GameObject& root) {
    GameObject& bar = engine::ui::AddRect(root, "TopBar", {720, 220});
    auto& rt = *engine::RectTransform::Of(bar);
    rt.setAnchors({0, 1}, {1, 1});
    rt.setPivot({0.5f, 1});
    rt.setSizeDelta({0, 220});
    rt.setAnchoredPosition({0, 0});
    engine::Image& shade =
        engine::ui::AddImage(bar, "Shade", {0, 0}, {0, 0}, Color{0.23f, 0.53f, 1.0f, 0.18f});
    shade.rectTransform()->SetStretch();
    shade.setRaycastTarget(false);

    // Coins: the counter text carries a child with the same text, its face. The face pulses
    // alone, so the outer text draws nothing (a copy left behind would show twice) and the face
    // carries its own outline.
    GameObject& coin = Counter(bar, "CoinBg", "UIArt/Coin", kMargin, 60, 300);
    engine::Text& coinBg =
        Label(coin, "CoinBgTxt", "", kCounterSize, {210, 56}, {22, 0}, Color{0, 0, 0, 0});
    Outlined(Label(coinBg.gameObject(), "CoinTxt", "", kCounterSize, {210, 56}, {0, 0}, kWhite));

    GameObject& diamond = Counter(bar, "DiamondBg", "UIArt/Diamond", 340, 60, 250);
    Label(diamond, "DiamondTxt", "", kCounterSize, {150, 56}, {10, 0}, kWhite);
    engine::Button& add =
        RaisedButton(diamond, "AddBtn", {kTouch * 0.75f, kTouch * 0.75f}, kGreen, 24);
    engine::RectTransform::Of(add.gameObject())->setAnchoredPosition({250 / 2 + 48, 0});
    Label(add.gameObject(), "Text", "+", kTitleSize, {72, 72}, {0, 4}, kWhite);
    // The currency: a small pill under the diamonds, clear of their counter, its caption and
    // the value inside.
    engine::Image& currencyPill = engine::ui::AddImage(bar, "CurrencyBg", {180, 32}, {0, 0},
                                                       Color{0.11f, 0.16f, 0.23f, 0.35f});
    Sliced(currencyPill, 12);
    currencyPill.setRaycastTarget(false);
    Place(currencyPill.gameObject(), 475, kCurrencyRow, Edge::Top);
    engine::Text& currencyCaption =
        Label(bar, "CurrencyCaption", "点券", kSmallSize, {60, 30}, {0, 0}, kWhite);
    Place(currencyCaption.gameObject(), 420, kCurrencyRow, Edge::Top);
    engine::Text& currency = Label(bar, "CurrencyTxt", "", kSmallSize, {100, 30}, {0, 0}, kWhite);
    currency.setAlignment(engine::TextAnchor::MiddleLeft);
    Place(currency.gameObject(), 512, kCurrencyRow, Edge::Top);

    // Player level: a round badge, the experience bar beside it, income below.
    engine::Image& badge = engine::ui::AddImage(bar, "LevelBadge", {kTouch, kTouch}, {0, 0}, kBlue);
    Sliced(badge, 48);
    Place(badge.gameObject(), kMargin + kTouch / 2, 160, Edge::Top);
    Label(badge.gameObject(), "LvTxt", "等级", 20, {80, 24}, {0, 24}, kWhite);
    Label(badge.gameObject(), "LevelTxt", "", kCounterSize, {90, 44}, {0, -10}, kWhite);

    // The bar ends before the air-drop bubble's place (kAirDropX).
    engine::Image& exp = engine::ui::AddImage(bar, "ExpBar", {kExpBarWidth, 28}, {0, 0},
                                              Color{0.11f, 0.16f, 0.23f, 0.35f});
    Sliced(exp, 12);
    Place(exp.gameObject(), kExpBarLeft + kExpBarWidth / 2, 140, Edge::Top);
    engine::Image& fill =
        engine::ui::AddImage(exp.gameObject(), "ExpFill", {kExpBarWidth, 28}, {0, 0}, kGold);
    fill.setType(engine::Image::Type::Filled);
    fill.setFillMethod(engine::Image::FillMethod::Horizontal);
    fill.setFillOrigin(engine::Image::Left);
    fill.setFillAmount(0);
    fill.setRaycastTarget(false);

    engine::Text& speed = Label(bar, "CoinSpeedTxt", "", kBodySize, {300, 40}, {0, 0}, kSlate);
    speed.setAlignment(engine::TextAnchor::MiddleLeft);
    Place(speed.gameObject(), 140 + 150, 184, Edge::Top);
    // The multiplier and the boost under the currency, right of the air drop's place.
    engine::Text& rate = Label(bar, "SpeedText", "", kSmallSize, {160, 32}, {0, 0}, kSlate);
    Place(rate.gameObject(), kBoostX, 154, Edge::Top);
    engine::Image& boost = engine::ui::AddImage(bar, "SpeedTimeBg", {130, 44}, {0, 0}, kOrange);
    Sliced(boost, 12);
    boost.setRaycastTarget(false);
    Place(boost.gameObject(), kBoostX, 194, Edge::Top);
    engine::Text& boostText = Label(bar, "SpeedTime", "x2", kSmallSize, {130, 44}, {0, 0}, kWhite);
    Place(boostText.gameObject(), kBoostX, 190, Edge::Top);
    engine::Image& x5 =
        engine::ui::AddImage(bar, "Speed5Eff", {150, 52}, {0, 0}, Color{1.0f, 0.77f, 0.0f, 0.45f});
    Sliced(x5, 24);
    x5.setRaycastTarget(false);
    Place(x5.gameObject(), kBoostX, 194, Edge::Top);
    Label(x5.gameObject(), "Text", "x5", kSmallSize, {60, 30}, {-50, 0}, kRed);
    x5.gameObject().SetActive(false);
}

void BuildSides(GameObject& root) {
    // Two columns at the sides of the portrait layout, 700 high a little above the screen's
    // middle; buttons from their top, 130 apart.
    GameObject& left = engine::ui::AddRect(root, "LeftSide", {kTouch, 700});
    Place(left, kMargin + kTouch / 2, 40, Edge::Middle);
    GameObject& right = engine::ui::AddRect(root, "RightSide", {kTouch, 700});
    Place(right, kLayoutWidth - kMargin - kTouch / 2, 40, Edge::Middle);

    SideButton(left, "SettingBtn", "设置", "gear", 0, kBlue);
    Badge(SideButton(left, "QianDaoBtn", "签到", "calendar", 130, kOrange), "QianDaoTip");
    Badge(SideButton(left, "TaskBtn", "任务", "checklist", 260, kBlue), "TaskUnlockTip");
    SideButton(left, "RedeemBtn", "礼包码", "gift", 390, kBlue);
    SideButton(left, "TimePropBtn", "道具", "props", 520, kGreen).SetActive(false);

    Badge(SideButton(right, "ShopBtn", "商店", "cart", 0, kOrange), "FreeShop");
    Badge(SideButton(right, "LuckyBtn", "抽奖", "wheel", 130, kBlue), "FreeLottery");
    SideButton(right, "UpSpeedBtn", "加速", "arrow-up", 260, kGreen);
    SideButton(right, "FastSpeedBtn", "收益", "coins", 390, kBlue);
    SideButton(right, "SelectCarBtn", "选车", "car", 520, kBlue);
}

void BuildCritMachine(GameObject& root) {
    engine::Button& crit =
        TwoFacedButton(root, "CritGold", {kTouch + 24, 72}, "Charged", kPale, "Empty", kPale);
    Place(crit.gameObject(), kMargin + 60, 275, Edge::Bottom);
    GameObject& charged = crit.transform().Find("Charged")->gameObject();
    engine::Image& bar = engine::ui::AddImage(charged, "CritRate", {100, 14}, {0, -18}, kRed);
    bar.setType(engine::Image::Type::Filled);
    bar.setFillMethod(engine::Image::FillMethod::Horizontal);
    bar.setRaycastTarget(false);
    Label(charged, "CritTimes", "", kSmallSize, {110, 34}, {0, 12}, kRed);
    charged.SetActive(false);
    Label(crit.transform().Find("Empty")->gameObject(), "Text", "暴击", kSmallSize, {110, 34},
          {0, 4}, kSlate);
}

void BuildLevelStrip(GameObject& root) {
    GameObject& strip = engine::ui::AddRect(root, "LevelStrip", {420, 70});
    Place(strip, 360, 405, Edge::Bottom);
    auto level = [&](std::string name, float x, float size, Color color) {
        engine::Image& dot =
            engine::ui::AddImage(strip, std::move(name), {size, size}, {x, 0}, color);
        Sliced(dot, 24);
        dot.setRaycastTarget(false);
        Label(dot.gameObject(), "Text", "", size > 64 ? kBodySize : kSmallSize, {size, size},
              {0, 0}, kWhite);
    };
    level("LevelLeft", -130, 56, kGrey);
    level("LevelCurrent", 0, 72, kOrange);
    level("LevelRight", 130, 56, kBlue);
    engine::Image& line = engine::ui::AddImage(strip, "Line", {260, 6}, {0, 0}, kGrey);
    line.setRaycastTarget(false);
    line.transform().SetAsFirstSibling();
}

void BuildBottom(GameObject& root) {
    GameObject& bottom = engine::ui::AddRect(root, "Bottom", {720, 380});
    auto& rt = *engine::RectTransform::Of(bottom);
    rt.setAnchors({0, 0}, {1, 0});
    rt.setPivot({0.5f, 0});
    rt.setSizeDelta({0, 380});
    rt.setAnchoredPosition({0, 0});

    // Quick buy: the car it buys and its price. Its image is white so that the button's state
    // colours are its colours: orange, and the grey of a disabled button while the coins do not
    // cover the price.
    engine::Button& buy = RaisedButton(bottom, "BuyCarBtn", {300, 150}, kWhite);
    engine::Selectable::ColorBlock colors;
    colors.normal = kOrange;
    colors.pressed = kit::Darker(kOrange);
    colors.disabled = kGrey;
    buy.setColors(colors);
    Place(buy.gameObject(), 360, 275, Edge::Bottom);
    // Shown at the picture's native size, scaled to fit the button.
    Picture(buy.gameObject(), "BuyCarImage", "Car/1", {128, 96}, {-70, 10})
        .transform()
        .setLocalScale({0.55f, 0.55f, 1});
    Outlined(Label(buy.gameObject(), "Caption", "购买", kBodySize, {140, 40}, {70, 30}, kWhite));
    // The coin mark, then the price beside it.
    Picture(buy.gameObject(), "CoinMark", "UIArt/Coin", {32, 32}, {14, -28});
    engine::Text& price =
        Label(buy.gameObject(), "BuyCarText", "", kSmallSize, {106, 36}, {87, -28}, kWhite);
    price.setAlignment(engine::TextAnchor::MiddleLeft);
    Outlined(price);

    // The level race, with its try-car face.
    engine::Button& start =
        TwoFacedButton(bottom, "StartBtn", {280, 130}, "Normal", kBlue, "Try", kOrange);
    Place(start.gameObject(), 360, 110, Edge::Bottom);
    GameObject& normal = start.transform().Find("Normal")->gameObject();
    Label(normal, "Text", "开始比赛", kTitleSize, {260, 60}, {0, 4}, kWhite);
    GameObject& tryFace = start.transform().Find("Try")->gameObject();
    engine::Text& tryText = Label(tryFace, "TryTxt", "", kBodySize, {160, 110}, {50, 4}, kWhite);
    tryText.setRichText(true);
    Picture(tryFace, "TryImg", "Car/1", {110, 82}, {-80, 4});
    tryFace.SetActive(false);

    // The endless challenge and the race against AI cars: open and locked faces.
    auto mode = [&](std::string name, float x, std::string_view caption) -> GameObject& {
        engine::Button& b =
            TwoFacedButton(bottom, std::move(name), {180, 120}, "Open", kGreen, "Locked", kGrey);
        Place(b.gameObject(), x, 110, Edge::Bottom);
        GameObject& open = b.transform().Find("Open")->gameObject();
        Label(open, "Text", caption, kBodySize, {170, 44}, {0, 20}, kWhite);
        // The locked face takes the tap itself: a locked button, not a race start.
        GameObject& locked = b.transform().Find("Locked")->gameObject();
        locked.GetComponent<engine::Image>()->setRaycastTarget(true);
        locked.AddComponent<engine::Button>();
        Label(locked, "Text", caption, kBodySize, {170, 44}, {0, 20}, kWhite);
        Label(locked, "Hint", "30关解锁", kSmallSize, {170, 34}, {0, -24}, kWhite);
        open.SetActive(false);
        return open;
    };
    GameObject& challenge = mode("ChallengeBtn", kMargin + 90, "无尽挑战");
    Label(challenge, "DistanceTxt", "", kSmallSize, {170, 34}, {0, -24}, kWhite);
    mode("MultiBtn", 720 - kMargin - 90, "多人竞速");
}

// The air-drop bubble in the top band, between the experience bar and the boost button: a
// round gift that takes presses, hidden until it shows up. At its full pulse it stays clear of
// the bar, the currency pill above and the boost button beside it.
void BuildAirDrop(GameObject& root) {
    engine::Button& bubble =
        engine::ui::AddButton(root, "AirBag", {kAirDropSize, kAirDropSize}, {0, 0}, kOrange);
    Sliced(*bubble.gameObject().GetComponent<engine::Image>(), kAirDropSize / 2);
    Place(bubble.gameObject(), kAirDropX, 182, Edge::Top);
    kit::Picture(bubble.gameObject(), "Icon", PictogramPath("gift"), {60, 60}, {0, 6});
    Outlined(
        Label(bubble.gameObject(), "Text", "空投", kSmallSize - 4, {100, 30}, {0, -36}, kWhite));
    bubble.gameObject().SetActive(false);
}

// The prize banner over the grid: a dark strip with the prize's picture and text, one entry
// per prize kind, hidden until a prize is shown.
void BuildAwardBanner(GameObject& root) {
    engine::Image& banner =
        kit::Rounded(root, "AwardPanel", {560, 150}, {0, 0}, Color::FromHex(0x1D2A3A, 0.85f));
    banner.setRaycastTarget(false);
    Place(banner.gameObject(), 360, 380, Edge::Top);
    GameObject& texts = engine::ui::AddRect(banner.gameObject(), "Texts", {0, 0});
    GameObject& pictures = engine::ui::AddRect(banner.gameObject(), "Pictures", {0, 0});
    for (int g = 0; g < kLotteryGiftCount; ++g) {
        const auto gift = static_cast<LotteryGift>(g);
        PrizePicture(pictures, std::to_string(g), gift, {-200, 0}, 116).SetActive(false);
        Label(texts, std::to_string(g), "获得 " + lottery::PrizeName(gift), kBodySize, {380, 60},
              {70, 0}, kWhite)
            .gameObject()
            .SetActive(false);
    }
    banner.gameObject().SetActive(false);
}

// The screen's ground, in four pieces around the garage preview's window, through which the
// preview camera's picture beneath the canvas shows; the window's frame rounds its corners and
// takes the drops of grid cars.
void BuildGround(GameObject& root) {
    GameObject& ground = engine::ui::AddRect(root, "Ground", {0, 0});
    engine::RectTransform::Of(ground)->SetStretch();
    const float top = kShowroomBottom + kShowroomHeight, side = kShowroomWidth / 2;
    auto piece = [&](std::string name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                     Vector2 size, Vector2 at) {
        engine::Image& image = engine::ui::AddImage(ground, std::move(name), {0, 0}, {0, 0}, kPale);
        image.setRaycastTarget(false);
        auto& rt = *image.rectTransform();
        rt.setAnchors(anchorMin, anchorMax);
        rt.setPivot(pivot);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(at);
    };
    piece("Above", {0, 0}, {1, 1}, {0.5f, 1}, {0, -top}, {0, 0});
    piece("Below", {0, 0}, {1, 0}, {0.5f, 0}, {0, kShowroomBottom}, {0, 0});
    piece("Left", {0, 0}, {0.5f, 0}, {0, 0}, {-side, kShowroomHeight}, {0, kShowroomBottom});
    piece("Right", {0.5f, 0}, {1, 0}, {1, 0}, {-side, kShowroomHeight}, {0, kShowroomBottom});
    engine::Image& window =
        engine::ui::AddImage(root, "Showroom", {kShowroomWidth, kShowroomHeight}, {0, 0}, kPale);
    window.setSprite(engine::SpriteLibrary::Load(WindowPath(24)));
    window.setType(engine::Image::Type::Sliced);
    Place(window.gameObject(), kLayoutWidth / 2, kShowroomBottom + kShowroomHeight / 2,
          Edge::Bottom);
}

}  // namespace

void BuildMainPanelLayout(GameObject& root) {
    RegisterDrawnArt();
    // The garage preview sits behind everything; the screen sizes it once the canvas is known.
    engine::ui::AddRect(root, "Preview", {1280, 1280});
    BuildGround(root);
    BuildTopBar(root);
    BuildSides(root);
    // The merge grid's place: between the side columns, and between the top bar and the garage
    // preview over the level strip, as high as the window allows. The grid fits its cells into
    // it.
    GameObject& grid = engine::ui::AddRect(root, "GridRoot", {0, 0});
    auto& gridRect = *engine::RectTransform::Of(grid);
    gridRect.setAnchors({0.5f, 0}, {0.5f, 1});
    const float top = kTopBarHeight + kGridGap,
                bottom = kShowroomBottom + kShowroomHeight + kGridGap;
    gridRect.setSizeDelta({kLayoutWidth - 2 * (kColumnInner + kGridGap), -(top + bottom)});
    gridRect.setAnchoredPosition({0, (bottom - top) / 2});
    BuildCritMachine(root);
    BuildLevelStrip(root);
    BuildBottom(root);
    BuildAirDrop(root);
    BuildAwardBanner(root);
    // The layer of flying icons.
    GameObject& effects = engine::ui::AddRect(root, "EffectRoot", {0, 0});
    engine::RectTransform::Of(effects)->SetStretch();
}

}  // namespace game

// The template "UI/MainPanel": the layout, the screen's component bound to its controls, and
// the two currency effects.
namespace game {
namespace {

template <typename T>
engine::Ref<T> At(engine::GameObject& root, std::string_view path) {
    engine::Transform* t = root.transform().Find(path);
    if (!t) {
        engine::Log::Error("UI/MainPanel: no control at " + std::string(path));
        return nullptr;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return &t->gameObject();
    } else {
        return t->gameObject().GetComponent<T>();
    }
}

void BuildFlyingIcon(engine::GameObject& root, std::string_view sprite) {
    root.AddComponent<engine::RectTransform>().setSizeDelta({56, 56});
    engine::Image& image = root.AddComponent<engine::Image>();
    image.setSprite(engine::SpriteLibrary::Load(sprite));
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    root.SetActive(false);
}

void BuildMainPanel(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetStretch();
    engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
    BuildMainPanelLayout(root);
    MainPanel& p = root.AddComponent<MainPanel>();
    using engine::Button;
    using engine::GameObject;
    using engine::Image;
    using engine::Text;
    p.mainCG = &group;
    p.coinBgTxt = At<Text>(root, "TopBar/CoinBg/CoinBgTxt");
    p.userDiamondTxt = At<Text>(root, "TopBar/DiamondBg/DiamondTxt");
    p.userCurrencyTxt = At<Text>(root, "TopBar/CurrencyTxt");
    p.userCurrencyAddBtn = At<Button>(root, "TopBar/DiamondBg/AddBtn");
    p.userLevelTxt = At<Text>(root, "TopBar/LevelBadge/LevelTxt");
    p.userExpSlider = At<Image>(root, "TopBar/ExpBar/ExpFill");
    p.coinSpeedTxt = At<Text>(root, "TopBar/CoinSpeedTxt");
    p.speedText = At<Text>(root, "TopBar/SpeedText");
    p.speedTime = At<Text>(root, "TopBar/SpeedTime");
    p.Speed5Eff = At<GameObject>(root, "TopBar/Speed5Eff");
    p.buyCatrItem = At<Button>(root, "Bottom/BuyCarBtn");
    p.buyCarImage = At<Image>(root, "Bottom/BuyCarBtn/BuyCarImage");
    p.buyCarText = At<Text>(root, "Bottom/BuyCarBtn/BuyCarText");
    p.startBtn = At<Button>(root, "Bottom/StartBtn");
    p.levelCurrentObj = At<GameObject>(root, "LevelStrip/LevelCurrent");
    p.levelLeftObj = At<GameObject>(root, "LevelStrip/LevelLeft");
    p.levelRightObj = At<GameObject>(root, "LevelStrip/LevelRight");
    p.challengBtnObj = At<GameObject>(root, "Bottom/ChallengeBtn");
    p.challengBtn = At<Button>(root, "Bottom/ChallengeBtn");
    p.challengDistanceTxt = At<Text>(root, "Bottom/ChallengeBtn/Open/DistanceTxt");
    p.multiBtnObj = At<GameObject>(root, "Bottom/MultiBtn");
    p.multiBtn = At<Button>(root, "Bottom/MultiBtn");
    p.CritGlodTrans = At<GameObject>(root, "CritGold");
    p.critGoldBtn = At<Button>(root, "CritGold");
    p.critRateImg = At<Image>(root, "CritGold/Charged/CritRate");
    p.critTimes = At<Text>(root, "CritGold/Charged/CritTimes");
    p.taskUnlockTipImg = At<GameObject>(root, "LeftSide/TaskBtn/TaskUnlockTip");
    p.qianDaoTipImg = At<Image>(root, "LeftSide/QianDaoBtn/QianDaoTip");
    p.freeLotteryObj = At<GameObject>(root, "RightSide/LuckyBtn/FreeLottery");
    p.freeShop = At<GameObject>(root, "RightSide/ShopBtn/FreeShop");
    p.timePropBtn = At<Button>(root, "LeftSide/TimePropBtn");
    p.luckyBtn = At<Button>(root, "RightSide/LuckyBtn");
    p.settingBtn = At<Button>(root, "LeftSide/SettingBtn");
    p.qianDaoBtn = At<Button>(root, "LeftSide/QianDaoBtn");
    p.taskBtn = At<Button>(root, "LeftSide/TaskBtn");
    p.shopBtn = At<Button>(root, "RightSide/ShopBtn");
    p.fastSpeedBtn = At<Button>(root, "RightSide/UpSpeedBtn");
    p.fastSpeedPanelBtn = At<Button>(root, "RightSide/FastSpeedBtn");
    p.selectCarBtn = At<Button>(root, "RightSide/SelectCarBtn");
    p.redeemBtn = At<Button>(root, "LeftSide/RedeemBtn");
    p.EffectRoot = At<GameObject>(root, "EffectRoot");
    p.previewRecttrans = At<engine::RectTransform>(root, "Preview");
    p.gridRoot = At<GameObject>(root, "GridRoot");
    p.airBag = At<GameObject>(root, "AirBag");
    p.awardPanel = At<GameObject>(root, "AwardPanel");
    for (int g = 0; g < kLotteryGiftCount; ++g) {
        p.rewardTexts.push_back(At<GameObject>(root, "AwardPanel/Texts/" + std::to_string(g)));
        p.rewardGos.push_back(At<GameObject>(root, "AwardPanel/Pictures/" + std::to_string(g)));
    }

    // The currency effects sit on the counters they fly to.
    auto effect = [&](std::string_view counter, std::string_view icon, std::string_view text,
                      std::string prefab, CurrencyEffect::CurrencyType type) {
        engine::Ref<GameObject> at = At<GameObject>(root, counter);
        if (!at) return engine::Ref<CurrencyEffect>();
        CurrencyEffect& e = at->AddComponent<CurrencyEffect>();
        e.coinText = At<Text>(root, text);
        e.coinPrefab = std::move(prefab);
        e.currencyType = type;
        e.targetPos = At<GameObject>(root, icon);
        e.EffectRoot = p.EffectRoot;
        return engine::Ref<CurrencyEffect>(&e);
    };
    p.coinCurrencyEffect =
        effect("TopBar/CoinBg", "TopBar/CoinBg/CoinIcon", "TopBar/CoinBg/CoinBgTxt/CoinTxt",
               "Effects/FlyCoin", CurrencyEffect::CurrencyType::coin);
    p.diamondCurrencyEffect =
        effect("TopBar/DiamondBg", "TopBar/DiamondBg/DiamondIcon", "TopBar/DiamondBg/DiamondTxt",
               "Effects/FlyDiamond", CurrencyEffect::CurrencyType::diamond);

    // The operations the template binds (no code binds these).
    engine::Ref<MainPanel> self(&p);
    auto bind = [&](const engine::Ref<Button>& button, void (MainPanel::*op)()) {
        if (Button* b = button.get()) {
            b->onClick().AddListener([self, op] {
                if (self) (self.get()->*op)();
            });
        }
    };
    bind(p.buyCatrItem, &MainPanel::Buy);
    bind(p.challengBtn, &MainPanel::InfiniteStartGame);
    bind(p.multiBtn, &MainPanel::MultiplayerGameStart);
    bind(p.fastSpeedPanelBtn, &MainPanel::FastSpeedBtnClick);
    bind(p.selectCarBtn, &MainPanel::SelectCarBtnClick);
    bind(p.critGoldBtn, &MainPanel::CritGoldBtnClick);
    for (const char* locked : {"Bottom/ChallengeBtn/Locked", "Bottom/MultiBtn/Locked"}) {
        if (engine::Ref<Button> b = At<Button>(root, locked))
            b->onClick().AddListener([] { TipManager::Toast(MainPanel::kLockedToast); });
    }
}

}  // namespace

void RegisterMainPanelTemplate() {
    RegisterDrawnArt();
    engine::Templates::Register("UI/MainPanel", BuildMainPanel);
    engine::Templates::Register(
        "Effects/FlyCoin", [](engine::GameObject& root) { BuildFlyingIcon(root, "UIArt/Coin"); });
    engine::Templates::Register("Effects/FlyDiamond", [](engine::GameObject& root) {
        BuildFlyingIcon(root, "UIArt/Diamond");
    });
}

}  // namespace game
