// The level race result's drawn template: its own counters over a card with the win or fail
// header, the level, the reward line and the collect, ad and back buttons.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/racing/hud/RacePanelTemplates.h"
#include "game/racing/results/ResultPanel.h"
#include "game/racing/results/ResultTemplateParts.h"

namespace game::race_panels {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;
namespace parts = result_parts;

constexpr float kHeaderHeight = 110;
constexpr int kHeaderFont = 56;
constexpr Vector2 kSize{620, 700};
// Below the card's top edge: the header band, the caption and the level number.
constexpr float kHeaderY = 80, kCaptionY = 220, kLevelY = 300, kLevelHeight = 120;
// Above its bottom edge: the buttons and, over them, the reward line, with even gaps between
// the level number, the reward line and the buttons.
constexpr float kButtonHeight = 112, kButtonY = 44 + kButtonHeight / 2;
constexpr float kRewardY = 248;
// A fail shows no reward line: the buttons follow the level number at the gap of the header.
constexpr float kFailHeight = kLevelY + kLevelHeight / 2 + 50 + kButtonY + kButtonHeight / 2;

}  // namespace

void BuildResultPanel(GameObject& root) {
    ResultPanel& panel = root.AddComponent<ResultPanel>();
    kit::Backdrop(root, 0.7f);
    const pop::CounterTexts counters = pop::Counters(root, true, kSize.y / 2 + 56);
    panel.coinTxt = counters.coin;
    panel.diamondTxt = counters.diamond;
    panel.currencyTxt = counters.currency;
    GameObject& card = kit::Card(root, "Body", kSize, "");
    panel.card = engine::RectTransform::Of(card);
    panel.fullHeight = kSize.y;
    panel.failHeight = kFailHeight;
    GameObject& top = parts::EdgeGroup(card, "Top", 1);
    GameObject& bottom = parts::EdgeGroup(card, "Bottom", 0);
    panel.victoryImg = &parts::Header(top, "VictoryImg", "挑战成功", kOrange, -kHeaderY,
                                      kHeaderHeight, kHeaderFont);
    panel.failImg =
        &parts::Header(top, "FailImg", "挑战失败", kGrey, -kHeaderY, kHeaderHeight, kHeaderFont);
    kit::Label(top, "LevelCaption", "关卡", kBodySize, {200, 50}, {0, -kCaptionY}, kSlate);
    panel.levelTxt =
        &kit::Label(top, "LevelTxt", "1", 96, {400, kLevelHeight}, {0, -kLevelY}, kSlate);

    const parts::RewardLine reward = parts::DiamondReward(bottom, {0, kRewardY});
    panel.rewardDiamondObj = reward.line;
    panel.rewardDiamondTxt = reward.amount;

    const parts::Buttons buttons = parts::ButtonRow(bottom, "TripleBtn", kButtonY, kButtonHeight);
    panel.rewardBtn = buttons.collect;
    panel.tripleBtn = buttons.ad;
    panel.mainBtn = buttons.back;
    // In the top corner whatever the card's height: placed on the top edge as on a card of no
    // height.
    panel.hutuiImg = &parts::HuTuiPicture(top, {kSize.x, 0});
}

}  // namespace game::race_panels
