// The level race result's drawn template: its own counters over a card with the win or fail
// header, the level, the reward line and the collect, ad and back buttons.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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

}  // namespace

void BuildResultPanel(GameObject& root) {
    ResultPanel& panel = root.AddComponent<ResultPanel>();
    kit::Backdrop(root, 0.7f);
    const Vector2 size{620, 700};
    const pop::CounterTexts counters = pop::Counters(root, true, size.y / 2 + 56);
    panel.coinTxt = counters.coin;
    panel.diamondTxt = counters.diamond;
    panel.currencyTxt = counters.currency;
    GameObject& card = kit::Card(root, "Body", size, "");
    const float top = size.y / 2;
    panel.victoryImg = &parts::Header(card, "VictoryImg", "挑战成功", kOrange, top - 80,
                                      kHeaderHeight, kHeaderFont);
    panel.failImg =
        &parts::Header(card, "FailImg", "挑战失败", kGrey, top - 80, kHeaderHeight, kHeaderFont);
    kit::Label(card, "LevelCaption", "关卡", kBodySize, {200, 50}, {0, 130}, kSlate);
    panel.levelTxt = &kit::Label(card, "LevelTxt", "1", 96, {400, 120}, {0, 50}, kSlate);

    const parts::RewardLine reward = parts::DiamondReward(card, {0, -80});
    panel.rewardDiamondObj = reward.line;
    panel.rewardDiamondTxt = reward.amount;

    const parts::Buttons buttons = parts::ButtonRow(card, "TripleBtn", -top + 100, 112);
    panel.rewardBtn = buttons.collect;
    panel.tripleBtn = buttons.ad;
    panel.mainBtn = buttons.back;
    panel.hutuiImg = &parts::HuTuiPicture(card, size);
}

}  // namespace game::race_panels
