// The endless result's drawn template: a card with its header, the distance driven, the coins
// and diamonds picked up and the collect and ad buttons.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/racing/results/ResultTemplateParts.h"

namespace game::race_panels {
namespace {

using engine::GameObject;
using namespace look;
namespace pop = popup_kit;

// Relies on the reward line's first child carrying its text. If there is no child the result is
// null, and ChallengeEnd then skips that figure.
engine::Text* LineText(GameObject& line) {
    if (line.transform().childCount() == 0) return nullptr;
    return line.transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

}  // namespace

void BuildClgResultPanel(GameObject& root) {
    ClgResultPanel& panel = root.AddComponent<ClgResultPanel>();
    kit::Backdrop(root, 0.7f);
    const engine::Vector2 size{620, 720};
    GameObject& card = kit::Card(root, "Body", size, "");
    const float top = size.y / 2;
    // Offsets run from the card's middle: top is 360, so the band is centred at 280 and, being 110
    // high, spans 225 to 335, which leaves 25 above it.
    engine::Image& band = kit::Rounded(card, "Header", {440, 110}, {0, top - 80}, kBlue, 40);
    band.setRaycastTarget(false);
    kit::Label(band.gameObject(), "Text", "挑战结束", 56, {420, 100}, {0, 4}, kWhite);
    kit::Label(card, "LengthCaption", "行驶距离", kBodySize, {300, 50}, {0, 150}, kSlate);
    // The text is only a placeholder until ChallengeEnd writes the run's distance.
    panel.lengthTxt = &kit::Label(card, "LengthTxt", "0m", 96, {520, 120}, {0, 70}, kSlate);

    GameObject& coins = pop::RewardLine(card, "RewardCoin", "UIArt/Coin", {0, -50});
    panel.coinTxt = LineText(coins);
    GameObject& diamonds = pop::RewardLine(card, "RewardDiamond", "UIArt/Diamond", {0, -130});
    panel.diamondTxt = LineText(diamonds);

    // This comes to -260, so buttons 112 high end at -316, 44 above the card's lower edge at -360.
    // Being 260 wide and centred at -140 and 140, they keep a gap of 20 between them; a wider
    // button needs new centres too.
    const float buttons = -top + 100;
    panel.rewardBtn = &pop::Button(card, "RewardBtn", {260, 112}, {-140, buttons}, kOrange, "领取");
    panel.doubleBtn = &pop::AdButton(card, "DoubleBtn", {260, 112}, {140, buttons}, "双倍领取");
    panel.hutuiImg = &result_parts::HuTuiPicture(card, size);
}

}  // namespace game::race_panels
