/*
 * Builds the two try-car popups as scene objects and registers them as templates under their UI
 * paths. Both builders work alike: they add the panel component to the root, put a backdrop and a
 * titled card on it, then place the card's content. Objects the panel class needs later are stored
 * in its reference fields; the rest is reachable only through the scene. Text and prices are fixed
 * here and do not follow the panel's constants.
 */
#include "game/economy/carchoice/TryCarPanelTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/carchoice/PayTryCarPanel.h"
#include "game/economy/carchoice/TryCarPanel.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

constexpr Vector2 kCarBox{240, 160};

// The buttons sit at y = -720 / 2 + 100 = -260. With centres at x -140 and 140 and a width of 260,
// they span -270 to -10 and 10 to 270, leaving a gap of 20 inside the 620 wide card.
void BuildTryCarPanel(GameObject& root) {
    TryCarPanel& panel = kit::PanelRoot<TryCarPanel>(root);
    panel.panelBg = &kit::Backdrop(root, 0);
    const Vector2 size{620, 720};
    GameObject& body = kit::Card(root, "Body", size, "试驾新车");
    panel.panel = &body;
    kit::CloseButton(body, size);
    kit::Label(body, "Line", "连续失利？换辆更强的车试试！", kBodySize - 2, {560, 44}, {0, 200},
               kSlate);
    // The initial picture agrees with TryCarLevel for a highest car of level 1: 1 + 15 = 16.
    panel.Img = &kit::Picture(body, "Img", "Car/16", kCarBox, {0, 70});
    panel.tipTxt = &kit::Label(body, "Tip", "", kBodySize, {400, 48}, {0, -50}, kBlue);
    kit::Label(body, "Races", "可试用4场关卡比赛", kSmallSize + 2, {500, 40}, {0, -100},
               pop::kMuted);
    // The caption is empty because the diamond and the price below are children of the button and
    // take its place. The price text repeats kDiamondPrice, so the two must change together.
    engine::Button& buy =
        pop::Button(body, "BuyBtn", {260, 112}, {-140, -size.y / 2 + 100}, kOrange, "");
    kit::Picture(buy.gameObject(), "Diamond", "UIArt/Diamond", {48, 48}, {-60, 4});
    kit::Label(buy.gameObject(), "Price", "5", kCounterSize, {140, 60}, {30, 4}, kWhite);
    panel.FreeBtn =
        &pop::AdButton(body, "FreeBtn", {260, 112}, {140, -size.y / 2 + 100}, "免费试用")
             .gameObject();
}

// Here the backdrop is given 0.7 and no reference to it is kept, unlike the offer above.
void BuildPayTryCarPanel(GameObject& root) {
    PayTryCarPanel& panel = kit::PanelRoot<PayTryCarPanel>(root);
    kit::Backdrop(root, 0.7f);
    const Vector2 size{620, 700};
    GameObject& body = kit::Card(root, "Body", size, "试用新车十次");
    panel.panelRoot = &body;
    kit::CloseButton(body, size);
    panel.carImg = &kit::Picture(body, "Img", "Car/11", kCarBox, {0, 110});
    kit::Label(body, "Line", "高10级的新车，试用10场关卡比赛", kBodySize - 4, {560, 44}, {0, -20},
               kSlate);
    // The buttons differ in width, 300 against 260, so they span -300 to 0 and 20 to 280 and still
    // fit the card's half width of 310.
    pop::Button(body, "PayBtn", {300, 112}, {-150, -size.y / 2 + 100}, kOrange, "¥10 购买");
    pop::Button(body, "FuHuoBtn", {260, 112}, {150, -size.y / 2 + 100}, kBlue, "复活礼包");
    // The ad mark beside the title, shown only where ads are allowed.
    panel.ads = &kit::Label(body, "Ads", "广告", kSmallSize, {80, 40},
                            {-size.x / 2 + 70, size.y / 2 - 64}, kGreen)
                     .gameObject();
}

}  // namespace

void RegisterTryCarPanelTemplates() {
    RegisterTemplateSet("UI/TryCarPanel", {{"UI/TryCarPanel", BuildTryCarPanel},
                                           {"UI/PayTryCarPanel", BuildPayTryCarPanel}});
}

}  // namespace game
