/*
 * Builds the four income popups in code: the speed boost, the income explainer, the time props and
 * the offline reward. Each builder takes an empty root, gets its panel component from it, lays out
 * a closable card and stores the widgets the panel works with in the panel's fields. Positions are
 * offsets from the parent's centre with y pointing up, so moving or resizing one widget means
 * checking its neighbours by hand.
 */
#include "game/economy/income/IncomePanelTemplates.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/income/FastSpeedPanel.h"
#include "game/economy/income/IncomeRules.h"
#include "game/economy/income/OfflineRewardPanel.h"
#include "game/economy/income/TimePropPanel.h"
#include "game/economy/income/UpSpeedPanel.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

// A rounded badge with a big caption.
void Badge(GameObject& parent, std::string name, std::string_view caption, Vector2 at, Vector2 size,
           int fontSize, Color color) {
    engine::Image& badge = engine::ui::AddImage(parent, std::move(name), size, at, color);
    kit::Sliced(badge, 48);
    // The badge is decoration and must not catch taps meant for what lies behind it.
    badge.setRaycastTarget(false);
    kit::Label(badge.gameObject(), "Text", caption, fontSize, size, {0, 2}, kWhite);
}

void BuildUpSpeedPanel(GameObject& root) {
    UpSpeedPanel& panel = kit::PanelRoot<UpSpeedPanel>(root);
    // The same size goes to the card and to the button row below, so the two stay matched when it
    // changes.
    const Vector2 size{620, 660};
    GameObject& body = pop::ClosableCard(root, size, "收益加速", panel.closeBtn);
    panel.panelRoot = &body;
    Badge(body, "Boost", "x2", {0, 150}, {170, 170}, 72, kOrange);
    kit::Label(body, "Line", "加速期间，收益倍率 +2", kBodySize, {560, 44}, {0, 32}, kSlate);
    kit::Label(body, "Hint", "每次加速 150 秒，可以累加", kSmallSize, {560, 36}, {0, -12},
               pop::kMuted);
    // The time left as a bar and a clock: full from 30 minutes on.
    engine::Image& track = engine::ui::AddImage(body, "TimeSlider", {400, 40}, {-60, -80},
                                                Color::FromHex(0x1D2A3A, 0.15f));
    kit::Sliced(track, 20);
    GameObject& area = engine::ui::AddRect(track.gameObject(), "Area");
    engine::RectTransform::Of(area)->SetStretch();
    // Created without a size of its own, since it becomes the slider's fill rectangle below.
    engine::Image& fill = engine::ui::AddImage(area, "Fill", {0, 0}, {0, 0}, kGreen);
    kit::Sliced(fill, 20);
    fill.setRaycastTarget(false);
    engine::Slider& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.setFillRect(engine::RectTransform::Of(fill.gameObject()));
    // The panel has to supply the time left as a fraction from 0 to 1, not as seconds.
    slider.setRange(0, 1);
    // The bar only displays the time, so the player must not be able to drag it.
    slider.setInteractable(false);
    panel.timeSlider = &slider;
    panel.timeText =
        &kit::Label(body, "TimeText", "00:00", kCounterSize, {140, 50}, {215, -80}, kSlate);
    // The price comes from the income rules, so the caption follows the constant when it changes.
    const pop::PayOrAd buttons = pop::PayOrAdButtons(body, size, "RewardBtn", income::kX2BoostPrice,
                                                     "加速", "DoubleBtn", "免费加速");
    panel.rewardBtn = buttons.pay;
    panel.doubleBtn = buttons.ad;
}

void BuildFastSpeedPanel(GameObject& root) {
    FastSpeedPanel& panel = kit::PanelRoot<FastSpeedPanel>(root);
    const Vector2 size{620, 720};
    GameObject& body = pop::ClosableCard(root, size, "收益说明", panel.closeBtn);
    kit::Picture(body, "Coins", "UIArt/Coin", {150, 150}, {0, 170});
    // Five lines fill the card: with the step of 86 their centres are 40, -46, -132, -218 and
    // -304. The last strip ends at -340, 20 above the card's lower edge at -360, so a sixth line
    // needs a taller card or a smaller step.
    const char* lines[] = {"每辆车每秒都在产出金币", "合成更高级的车辆，收益更高",
                           "购买增益卡，所有车辆收益永久提升", "使用加速，收益倍率 +2",
                           "离线期间，车辆也会为你赚钱"};
    float y = 40;
    for (const char* line : lines) {
        // The y value makes each name distinct, such as Line40 and Line-46.
        engine::Image& strip = kit::Rounded(body, std::string("Line") + std::to_string(int(y)),
                                            {540, 72}, {0, y}, Color::FromHex(0x3A86FF, 0.12f));
        strip.setRaycastTarget(false);
        kit::Label(strip.gameObject(), "Text", line, kBodySize - 4, {520, 64}, {0, 0}, kSlate);
        y -= 86;
    }
}

void BuildTimePropPanel(GameObject& root) {
    TimePropPanel& panel = kit::PanelRoot<TimePropPanel>(root);
    const Vector2 size{620, 820};
    GameObject& body = pop::ClosableCard(root, size, "收益道具", panel.closeBtn);
    panel.panel = &body;
    kit::Label(body, "Line", "立即获得车辆的收益", kBodySize, {560, 44}, {0, 260}, kSlate);
    // Index i ties a caption to its amount field, its buy button and its price in
    // income::kTimeProps, so a change of order there has to be repeated here.
    const char* spans[] = {"4小时", "1天", "2天"};
    // The panel keeps its amounts in three separate fields; pointers to them let the loop fill
    // each one.
    engine::Ref<engine::Text>* texts[] = {&panel.rewardCoinTxt1, &panel.rewardCoinTxt2,
                                          &panel.rewardCoinTxt3};
    for (size_t i = 0; i < 3; ++i) {
        // The rows are centred at 130, -50 and -230. Being 156 high and 180 apart, they leave gaps
        // of 24.
        const float y = 130 - 180.0f * static_cast<float>(i);
        engine::Image& row = kit::Rounded(body, "Prop" + std::to_string(i + 1), {560, 156}, {0, y},
                                          kWhite, 24, true);
        row.setRaycastTarget(false);
        Badge(row.gameObject(), "Span", spans[i], {-195, 0}, {136, 100}, 34, kBlue);
        kit::Picture(row.gameObject(), "Coin", "UIArt/Coin", {52, 52}, {-90, 0});
        engine::Text& amount = kit::Label(row.gameObject(), "RewardCoinTxt", "0", kCounterSize,
                                          {170, 60}, {35, 0}, kSlate);
        // Left alignment keeps the number's start beside the coin, however many digits it has.
        amount.setAlignment(engine::TextAnchor::MiddleLeft);
        *texts[i] = &amount;
        panel.buyBtns[i] = &pop::DiamondButton(row.gameObject(), "BuyBtn", {170, 100}, {180, 0},
                                               income::kTimeProps[i].diamonds, "");
    }
}

void BuildOfflineRewardPanel(GameObject& root) {
    OfflineRewardPanel& panel = kit::PanelRoot<OfflineRewardPanel>(root);
    const Vector2 size{620, 660};
    GameObject& body = pop::ClosableCard(root, size, "离线收益", panel.closeBtn);
    panel.panelRoot = &body;
    kit::Label(body, "Line", "离开期间，车辆为你赚取了", kBodySize, {560, 44}, {0, 170}, kSlate);
    engine::Image& glow =
        engine::ui::AddImage(body, "Glow", {420, 200}, {0, 40}, Color::FromHex(0xFFC300, 0.22f));
    kit::Sliced(glow, 48);
    glow.setRaycastTarget(false);
    GameObject& coin =
        kit::Picture(body, "Coin", "UIArt/Coin", {110, 110}, {-120, 40}).gameObject();
    // The panel gets the coin picture's object itself, so moving the picture also moves what the
    // panel refers to.
    panel.coinFactory = &coin;
    engine::Text& amount = kit::Label(body, "RewardText", "0", 52, {260, 90}, {60, 40}, kSlate);
    amount.setAlignment(engine::TextAnchor::MiddleLeft);
    panel.rewardText = &amount;
    // Half the height of 660 is 330, so both buttons sit at y = -240 and end 34 above the card's
    // edge. The left one spans x from -265 to -15 and the right one from 5 to 275, which leaves 20
    // between them.
    panel.rewardBtn =
        &pop::Button(body, "RewardBtn", {250, 112}, {-140, -size.y / 2 + 90}, kOrange, "领取");
    panel.doubleBtn =
        &pop::AdButton(body, "DoubleBtn", {270, 112}, {140, -size.y / 2 + 90}, "双倍领取");
}

}  // namespace

void RegisterIncomePanelTemplates() {
    // Each path is paired with its builder here, so a new income popup needs its own entry as well
    // as a build function.
    RegisterTemplateSet("UI/OfflineRewardPanel",
                        {{"UI/UpSpeedPanel", BuildUpSpeedPanel},
                         {"UI/FastSpeedPanel", BuildFastSpeedPanel},
                         {"UI/TimePropPanel", BuildTimePropPanel},
                         {"UI/OfflineRewardPanel", BuildOfflineRewardPanel}});
}

}  // namespace game
