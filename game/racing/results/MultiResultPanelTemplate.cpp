// The AI race result's drawn template: a card with the win or fail header, the place, the
// finishing list of ten rows, the reward line and the buttons; the store's buttons show only on
// channels with the package store.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/racing/hud/RacePanelTemplates.h"
#include "game/racing/results/MultiResultPanel.h"
#include "game/racing/results/RankItem.h"
#include "game/racing/results/ResultTemplateParts.h"

namespace game::race_panels {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;
namespace parts = result_parts;

constexpr float kHeaderHeight = 100;
constexpr int kHeaderFont = 52;
constexpr int kRows = 10;
constexpr float kRowHeight = 50, kRowGap = 6, kRowWidth = 540;
// The bottom stack, from the card's bottom edge up, with the same gap between its rows: the
// buttons, the offer row (the store's buttons, or the try car's), the reward line.
constexpr float kGap = 24;
constexpr float kButtonHeight = 104, kButtonY = 38 + kButtonHeight / 2;
constexpr float kOfferHeight = 64, kOfferY = kButtonY + kButtonHeight / 2 + kGap + kOfferHeight / 2;
constexpr float kRewardHeight = 76,
                kRewardY = kOfferY + kOfferHeight / 2 + kGap + kRewardHeight / 2;
// The header band's centre and bottom, below the card's top edge.
constexpr float kHeaderY = 70, kHeaderBottom = kHeaderY + kHeaderHeight / 2;
// The card with the finishing list; without it (a fail) the header band over the bottom stack,
// and the reward line (where a fail shows it) adds its own height.
constexpr float kListedHeight = 1120;
constexpr float kShortHeight = kHeaderBottom + 40 + kOfferY + kOfferHeight / 2;
constexpr float kRewardLineHeight = kRewardHeight + kGap;

RankItem& Row(GameObject& list, int i) {
    const float y = -i * (kRowHeight + kRowGap);
    engine::Image& back = kit::Rounded(list, "RankItem" + std::to_string(i + 1),
                                       {kRowWidth, kRowHeight}, {0, y}, kWhite, 20);
    back.setRaycastTarget(false);
    GameObject& row = back.gameObject();
    RankItem& item = row.AddComponent<RankItem>();
    item.img = &back;
    item.recttrans = row.GetComponent<engine::RectTransform>();
    item.rankTxt = &kit::Label(row, "RankTxt", "", kBodySize, {120, 44}, {-200, 0}, kSlate);
    item.nameTxt = &kit::Label(row, "NameTxt", "", kBodySize, {240, 44}, {-10, 0}, kSlate);
    GameObject& diamond = row.AddChild("DiamondObj");
    diamond.AddComponent<engine::RectTransform>().setAnchoredPosition({200, 0});
    kit::Picture(diamond, "Icon", "UIArt/Diamond", {36, 36}, {-30, 0});
    item.diamondObj = &diamond;
    item.diamondTxt = &kit::Label(diamond, "DiamondTxt", "", kSmallSize, {70, 40}, {20, 0}, kSlate);
    row.SetActive(false);
    return item;
}

}  // namespace

void BuildMultiResultPanel(GameObject& root) {
    MultiResultPanel& panel = root.AddComponent<MultiResultPanel>();
    kit::Backdrop(root, 0.7f);
    const Vector2 size{640, kListedHeight};
    GameObject& card = kit::Card(root, "Body", size, "");
    panel.card = engine::RectTransform::Of(card);
    panel.listedHeight = kListedHeight;
    panel.shortHeight = kShortHeight;
    panel.rewardLineHeight = kRewardLineHeight;
    panel.rowPitch = kRowHeight + kRowGap;
    // The header and the list hang from the card's top, the reward and the buttons stand on its
    // bottom: a card without the list is shorter, with nothing between them.
    GameObject& top = parts::EdgeGroup(card, "Top", 1);
    GameObject& bottom = parts::EdgeGroup(card, "Bottom", 0);
    panel.victoryTxt = &parts::Header(top, "VictoryTxt", "比赛胜利", kOrange, -kHeaderY,
                                      kHeaderHeight, kHeaderFont);
    panel.failTxt =
        &parts::Header(top, "FailTxt", "比赛失败", kGrey, -kHeaderY, kHeaderHeight, kHeaderFont);
    panel.resultTxt = &kit::Label(top, "ResultTxt", "", kTitleSize, {400, 60}, {0, -160}, kSlate);

    GameObject& list = top.AddChild("RankList");
    list.AddComponent<engine::RectTransform>().setAnchoredPosition({0, -230});
    for (int i = 0; i < kRows; ++i)
        panel.rankItems.emplace_back(&Row(list, i));

    const parts::RewardLine reward = parts::DiamondReward(bottom, {0, kRewardY});
    panel.rewardDiamondObj = reward.line;
    panel.rewardDiamondTxt = reward.amount;

    const parts::Buttons buttons = parts::ButtonRow(bottom, "DoubleBtn", kButtonY, kButtonHeight);
    panel.rewardBtn = buttons.collect;
    panel.doubleBtn = buttons.ad;
    panel.mainBtn = buttons.back;

    // The store's row, over the buttons; the shown buttons of the row stay centred.
    GameObject& pay = bottom.AddChild("Pay");
    auto& payRect = pay.AddComponent<engine::RectTransform>();
    payRect.setSizeDelta({600, kOfferHeight});
    payRect.setAnchoredPosition({0, kOfferY});
    auto& row = pay.AddComponent<engine::LinearLayout>(engine::LinearLayout::Axis::Horizontal);
    row.setSpacing(12);
    row.setChildAlignment(engine::TextAnchor::MiddleCenter);
    engine::Button& five =
        pop::Button(pay, "PayBtn", {180, kOfferHeight}, {-190, 0}, kOrange, "五倍领取");
    five.onClick().AddListener([&panel] { panel.PayForReward(); });
    panel.payRewardBtn = &five.gameObject();
    engine::Button& fuhuo =
        pop::Button(pay, "FuHuoBtn", {180, kOfferHeight}, {0, 0}, kBlue, "复活礼包");
    fuhuo.onClick().AddListener([&panel] { panel.OnFuHuoBtnClick(); });
    engine::Button& shop =
        pop::Button(pay, "ShopBtn", {160, kOfferHeight}, {180, 0}, kBlue, "商店");
    shop.onClick().AddListener([&panel] { panel.OnShopBtnClick(); });
    panel.pay = &pay;
    GameObject& diamonds = bottom.AddChild("Diamonds");
    diamonds.AddComponent<engine::RectTransform>().setAnchoredPosition({0, kOfferY});
    engine::Button& tryCar =
        pop::Button(diamonds, "TryCarBtn", {220, kOfferHeight}, {0, 0}, kBlue, "试驾新车");
    tryCar.onClick().AddListener([&panel] { panel.OnTryCarBtnClick(); });
    panel.diamonds = &diamonds;
    // In the top corner whatever the card's height: placed on the top edge as on a card of no
    // height.
    panel.hutuiImg = &parts::HuTuiPicture(top, {size.x, 0});
}

}  // namespace game::race_panels
