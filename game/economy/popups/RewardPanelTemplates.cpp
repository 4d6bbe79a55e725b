/*
 * Builds the widget trees of the merge grid's pop-ups and ties each builder to its template path.
 * A builder puts the panel component on the root, lays out the backdrop and the card, and stores
 * the widgets the panel works with in that component's references. Positions are offsets from the
 * parent's centre, so a button placed at -size.y / 2 + 90 has its centre 90 above the card's lower
 * edge. The level-up and new-car pop-ups share RewardCard, which fills the references that
 * RewardPopUp needs.
 */
#include "game/economy/popups/RewardPanelTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/grid/CritMechinePanel.h"
#include "game/economy/grid/CritPanel.h"
#include "game/economy/grid/GridPictures.h"
#include "game/economy/popups/LevelUpPanel.h"
#include "game/economy/popups/NewCarPanel.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"
#include "game/economy/shop/UpgradeCarPanel.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

// Car pictures are drawn 240 x 160; the pop-ups show them at that size.
constexpr Vector2 kCarBox{240, 160};

// The frame of a reward pop-up: the backdrop, its own counters over the card, the card.
GameObject& RewardCard(GameObject& root, RewardPopUp& panel, Vector2 size, bool withCoins,
                       std::string_view title) {
    kit::Backdrop(root, 0.7f);
    // The counters sit 56 above the card's top edge: at 760 / 2 + 56 = 436 for the level-up card
    // and at 700 / 2 + 56 = 406 for the new-car card.
    const pop::CounterTexts texts = pop::Counters(root, withCoins, size.y / 2 + 56);
    panel.coinTxt = texts.coin;
    panel.diamondTxt = texts.diamond;
    panel.currencyTxt = texts.currency;
    GameObject& body = kit::Card(root, "Body", size, title);
    // RewardPopUp::Bind makes its entry and exit animation from this reference, so without it the
    // card would have none.
    panel.panelRoot = &body;
    return body;
}

// A car with its level caption below.
void CarWithLevel(GameObject& parent, const char* name, Vector2 at,
                  engine::Ref<engine::Image>& image, engine::Ref<engine::Text>& level) {
    // The image and level arguments are the panel's own references, filled in place. The picture's
    // lower edge is at 20 - 80 = -60 and the caption's upper edge at -100 + 22 = -78, which leaves
    // 18 between them.
    GameObject& spot = engine::ui::AddRect(parent, name, {260, 240}, at);
    engine::Image& glow = engine::ui::AddImage(spot, "Glow", {250, 200}, {0, 20},
                                               engine::Color::FromHex(0x3A86FF, 0.12f));
    game::kit::Sliced(glow, 48);
    // The glow is decoration only and must not catch taps.
    glow.setRaycastTarget(false);
    image = &kit::Picture(spot, "Car", "Car/1", kCarBox, {0, 20});
    level = &game::kit::Label(spot, "Level", "Lv1", kBodySize, {240, 44}, {0, -100}, kSlate);
}

void Arrow(GameObject& parent, Vector2 at) {
    kit::Picture(parent, "Arrow", "UIArt/Play", {64, 64}, at).setColor(kOrange);
}

void BuildCritPanel(GameObject& root) {
    CritPanel& panel = kit::PanelRoot<CritPanel>(root);
    // The backdrop starts fully transparent and is handed to the panel, so any dimming has to come
    // through panelBg. The pop-ups with a fixed 0.7 backdrop keep no reference to it.
    panel.panelBg = &kit::Backdrop(root, 0);
    const Vector2 size{620, 640};
    GameObject& body = kit::Card(root, "Body", size, "暴击合成！");
    panel.panel = &body;
    game::kit::Label(body, "Line", "运气爆棚，车辆连升多级！", kBodySize, {560, 50}, {0, 170},
                     kSlate);
    // The two car spots are 260 wide and centred at -160 and 160, so they reach from -290 to -30
    // and from 30 to 290, inside a card that ends at 310 on either side.
    CarWithLevel(body, "Now", {-160, 10}, panel.nowImg, panel.nowTxt);
    Arrow(body, {0, 30});
    CarWithLevel(body, "Target", {160, 10}, panel.targetImg, panel.targetTxt);
    // No field of the panel receives this button, so its name under Body is what identifies it.
    pop::Button(body, "GetBtn", {360, 112}, {0, -size.y / 2 + 90}, kOrange, "太棒了");
}

void BuildCritMechinePanel(GameObject& root) {
    CritMechinePanel& panel = kit::PanelRoot<CritMechinePanel>(root);
    panel.panelBg = &kit::Backdrop(root, 0);
    const Vector2 size{620, 600};
    GameObject& body = kit::Card(root, "Body", size, "暴击机器");
    panel.panel = &body;
    kit::CloseButton(body, size);
    game::kit::Label(body, "Icon", "暴", 96, {160, 160}, {0, 110}, kOrange);
    // The 20 merges are fixed text, not read from a rule, so a change to that number has to be
    // made here as well.
    game::kit::Label(body, "Line1", "接下来20次合成", kBodySize, {560, 44}, {0, 10}, kSlate);
    game::kit::Label(body, "Line2", "暴击率提升，保底进度三倍增长", kBodySize, {560, 44}, {0, -36},
                     kSlate);
    engine::Button& buy =
        pop::Button(body, "BuyBtn", {260, 112}, {-140, -size.y / 2 + 100}, kOrange, "");
    kit::Picture(buy.gameObject(), "Diamond", "UIArt/Diamond", {48, 48}, {-60, 4});
    // Shows 0 until the price is written through diamondTxt. The label is a child of the button
    // and so moves and hides with it.
    panel.diamondTxt =
        &game::kit::Label(buy.gameObject(), "Price", "0", kCounterSize, {140, 60}, {30, 4}, kWhite);
    engine::Button& video =
        pop::AdButton(body, "VideoBtn", {260, 112}, {140, -size.y / 2 + 100}, "免费获取");
    // Kept as the object rather than the button, so the panel can switch the whole ad offer on or
    // off.
    panel.videoBtn = &video.gameObject();
}

void BuildUpgradeCarPanel(GameObject& root) {
    UpgradeCarPanel& panel = kit::PanelRoot<UpgradeCarPanel>(root);
    kit::Backdrop(root, 0.7f);
    const Vector2 size{620, 640};
    GameObject& body = kit::Card(root, "Body", size, "车辆升级");
    panel.panelRoot = &body;
    panel.closeBtn = &kit::CloseButton(body, size);
    game::kit::Label(body, "Line", "幸运！这辆车可以直接升级", kBodySize, {560, 50}, {0, 170},
                     kSlate);
    CarWithLevel(body, "Now", {-160, 10}, panel.carImage, panel.CarNameTxt);
    CarWithLevel(body, "Up", {160, 10}, panel.carImage2, panel.CarNameTxt2);
    // The two markers are the ends of the arrow's path, the inner edges of the car spots at -30
    // and 30. The arrow itself is created on the start marker.
    panel.imageStart = &engine::ui::AddRect(body, "ArrowStart", {10, 10}, {-30, 30});
    panel.imageEnd = &engine::ui::AddRect(body, "ArrowEnd", {10, 10}, {30, 30});
    engine::Image& arrow = engine::ui::AddImage(body, "ArrowImage", {56, 56}, {-30, 30}, kOrange);
    arrow.setSprite(engine::SpriteLibrary::Load("UIArt/Play"));
    arrow.setRaycastTarget(false);
    panel.arrorImage = &arrow;
    engine::Button& reward =
        pop::Button(body, "RewardBtn", {320, 112}, {0, -size.y / 2 + 100}, kOrange, "");
    kit::Picture(reward.gameObject(), "Diamond", "UIArt/Diamond", {48, 48}, {-100, 4});
    // Unlike the price on the crit machine's button, this 5 is fixed text with no reference to it
    // in the panel, so it has to agree with what the upgrade really charges.
    game::kit::Label(reward.gameObject(), "Text", "5 升级", kBodySize, {200, 60}, {30, 4}, kWhite);
    panel.rewardBtn = &reward;
    // Lies exactly over RewardBtn, with the same size and place, so the panel has to show one of
    // the two at a time.
    panel.freeBtn = &pop::AdButton(body, "FreeBtn", {320, 112}, {0, -size.y / 2 + 100}, "免费升级");
}

void BuildLevelUpPanel(GameObject& root) {
    LevelUpPanel& panel = kit::PanelRoot<LevelUpPanel>(root);
    const Vector2 size{620, 760};
    GameObject& body = RewardCard(root, panel, size, true, "恭喜升级！");
    engine::Image& badge = engine::ui::AddImage(body, "LevelBadge", {180, 180}, {0, 170}, kBlue);
    game::kit::Sliced(badge, 48);
    badge.setRaycastTarget(false);
    game::kit::Label(badge.gameObject(), "Caption", "等级", kSmallSize, {160, 30}, {0, 50}, kWhite);
    panel.levelTxt =
        &game::kit::Label(badge.gameObject(), "LevelTxt", "", 72, {170, 100}, {0, -16}, kWhite);
    game::kit::Label(body, "Rewards", "升级奖励", kSmallSize, {300, 36}, {0, 50}, kSlate);
    // The three reward lines are 86 apart, at -10, -96 and -182. Each is stored as an object, so a
    // line can be hidden as a whole.
    panel.coinReward = &pop::RewardLine(body, "CoinReward", "UIArt/Coin", {0, -10});
    panel.diamondReward = &pop::RewardLine(body, "DiamondReward", "UIArt/Diamond", {0, -96});
    panel.planeReward = &pop::RewardLine(body, "PlaneReward", "UIArt/Parking", {0, -182});
    // The planeReward line counts parking slots, as its picture and this unit show. The unit is a
    // child of the line, so it disappears together with it.
    game::kit::Label(*panel.planeReward, "Unit", "车位", kBodySize, {90, 60}, {90, 0}, kSlate);
    // The pair fits side by side: this button covers -265 to -15 and the ad button 5 to 275, a gap
    // of 20.
    panel.rewardBtn =
        &pop::Button(body, "RewardBtn", {250, 112}, {-140, -size.y / 2 + 86}, kOrange, "领取");
    panel.doubleBtn =
        &pop::AdButton(body, "DoubleBtn", {270, 112}, {140, -size.y / 2 + 86}, "双倍领取");
}

void BuildNewCarPanel(GameObject& root) {
    NewCarPanel& panel = kit::PanelRoot<NewCarPanel>(root);
    const Vector2 size{620, 700};
    GameObject& body = RewardCard(root, panel, size, false, "解锁新车！");
    engine::Image& glow = engine::ui::AddImage(body, "Glow", {420, 240}, {0, 120},
                                               engine::Color::FromHex(0xFFC300, 0.25f));
    game::kit::Sliced(glow, 48);
    glow.setRaycastTarget(false);
    panel.carImage = &kit::Picture(body, "Car", "Car/1", kCarBox, {0, 120});
    panel.CarNameTxt =
        &game::kit::Label(body, "CarName", "Lv.1", kTitleSize, {400, 60}, {0, -30}, kSlate);
    panel.CarBilityTxt =
        &game::kit::Label(body, "CarBility", "操控+", kBodySize, {400, 50}, {0, -84}, kBlue);
    // The diamond lines carry their amount text on themselves, the icon beside it.
    auto line = [&](const char* name, float y, const char* suffix) -> GameObject& {
        engine::Text& amount =
            game::kit::Label(body, name, "0", kCounterSize, {200, 60}, {30, y}, kSlate);
        kit::Picture(amount.gameObject(), "Icon", "UIArt/Diamond", {52, 52}, {-80, 0});
        if (*suffix)
            game::kit::Label(amount.gameObject(), "Times", suffix, kBodySize, {80, 60}, {110, 0},
                             kOrange);
        return amount.gameObject();
    };
    // Both diamond lines are at height -150 and cover each other, so only one can be readable at a
    // time; the second carries the x2 mark.
    panel.diamondReward = &line("DiamondReward", -150, "");
    panel.freeDiamondReward = &line("FreeDiamondReward", -150, "x2");
    panel.rewardBtn =
        &pop::Button(body, "RewardBtn", {250, 112}, {-140, -size.y / 2 + 86}, kOrange, "领取");
    panel.freeBtn =
        &pop::AdButton(body, "FreeBtn", {270, 112}, {140, -size.y / 2 + 86}, "看视频领取");
}

}  // namespace

void RegisterRewardPanelTemplates() {
    // Stands outside the marker test, so it runs on every call, also when the templates are
    // already there.
    grid_pictures::Register();
    // The marker has to be one of the paths listed here: registering the set is then what makes
    // the next call skip it.
    RegisterTemplateSet("UI/LevelUpPanel", {{"UI/CritPanel", BuildCritPanel},
                                            {"UI/CritMechinePanel", BuildCritMechinePanel},
                                            {"UI/UpgradeCarPanel", BuildUpgradeCarPanel},
                                            {"UI/LevelUpPanel", BuildLevelUpPanel},
                                            {"UI/NewCarPanel", BuildNewCarPanel}});
}

}  // namespace game
