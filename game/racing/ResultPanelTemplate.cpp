// The level race result's drawn template: its own counters over a card with the win or fail
// header, the level, the reward line and the collect, ad and back buttons.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/PopupKit.h"
#include "game/racing/RacePanelTemplates.h"
#include "game/racing/ResultPanel.h"

namespace game::race_panels {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

// Returns the band's object, not its image, so that switching it on or off takes the text along.
GameObject& Header(GameObject& card, const char* name, std::string_view text, engine::Color color,
                   float y) {
    engine::Image& band = kit::Rounded(card, name, {440, 110}, {0, y}, color, 40);
    band.setRaycastTarget(false);
    kit::Label(band.gameObject(), "Text", text, 56, {420, 100}, {0, 4}, kWhite);
    return band.gameObject();
}

}  // namespace

void BuildResultPanel(GameObject& root) {
    ResultPanel& panel = root.AddComponent<ResultPanel>();
    pop::Backdrop(root, 0.7f);
    const Vector2 size{620, 700};
    const pop::CounterTexts counters = pop::Counters(root, true, size.y / 2 + 56);
    // The counters sit at 700 / 2 + 56 = 406, just above the card's upper edge at 350.
    panel.coinTxt = counters.coin;
    panel.diamondTxt = counters.diamond;
    panel.currencyTxt = counters.currency;
    GameObject& card = pop::Card(root, "Body", size, "");
    // Positions on the card are measured from its centre, so the upper edge lies at 350 and the
    // lower one at -350.
    const float top = size.y / 2;
    // Both headers share one place, 350 - 80 = 270, and cover each other exactly, so only one of
    // them can be shown at a time.
    panel.victoryImg = &Header(card, "VictoryImg", "挑战成功", kOrange, top - 80);
    panel.failImg = &Header(card, "FailImg", "挑战失败", kGrey, top - 80);
    kit::Label(card, "LevelCaption", "关卡", kBodySize, {200, 50}, {0, 130}, kSlate);
    panel.levelTxt = &kit::Label(card, "LevelTxt", "1", 96, {400, 120}, {0, 50}, kSlate);

    GameObject& reward = pop::RewardLine(card, "RewardDiamond", "UIArt/Diamond", {0, -80});
    panel.rewardDiamondObj = &reward;
    // The amount text is found as the first child of the reward line. If RewardLine changes its
    // child order, this lookup has to follow; with no child the pointer is left as it was.
    if (reward.transform().childCount() > 0)
        panel.rewardDiamondTxt =
            reward.transform().GetChild(0)->gameObject().GetComponent<engine::Text>();

    // All three buttons lie on one row at -350 + 100 = -250. The collect button spans -270 to -10
    // and the ad button 10 to 270, while the back button spans -160 to 160 and overlaps both, so
    // it cannot be shown beside them.
    const float buttons = -top + 100;
    panel.rewardBtn = &pop::Button(card, "RewardBtn", {260, 112}, {-140, buttons}, kOrange, "领取");
    panel.tripleBtn = &pop::AdButton(card, "TripleBtn", {260, 112}, {140, buttons}, "三倍领取");
    panel.mainBtn = &pop::Button(card, "MainBtn", {320, 112}, {0, buttons}, kBlue, "返回");
}

}  // namespace game::race_panels
