// The race HUD's drawn template: the progress pill at the top, the countdown digit, the level-2
// hints, the quit button and dialog, the revive offer with its radial countdown, and the
// full-screen tint that fades out when the HUD opens.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/hud/RacePanelTemplates.h"

namespace game::race_panels {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

// Shared by the progress pill and the hint strip; at 0.55 opacity the road stays visible behind
// them.
const Color kShade = Color::FromHex(0x1D2A3A, 0.55f);

void Progress(GameObject& root, GamePanel& panel) {
    // A corner radius of 38 is half the height of 76, which makes the ends full half circles. The
    // hint strip does the same with 40 and 80.
    engine::Image& pill = kit::Rounded(root, "Progress", {260, 76}, {0, 560}, kShade, 38);
    pill.setRaycastTarget(false);
    panel.grogressTxt =
        &kit::Label(pill.gameObject(), "Text", "", kCounterSize, {240, 64}, {0, 2}, kWhite);
}

void Countdown(GameObject& root, GamePanel& panel) {
    engine::Text& digit = kit::Label(root, "TimerTxt", "3", 200, {300, 260}, {0, 160}, kOrange);
    // Hidden until CountDown switches it on with the first digit; the "3" given here is only a
    // starting text.
    digit.gameObject().SetActive(false);
    panel.TimerTxt = &digit;
}

void Hints(GameObject& root, GamePanel& panel) {
    engine::Image& strip = kit::Rounded(root, "Tip", {560, 80}, {0, -330}, kShade, 40);
    strip.setRaycastTarget(false);
    // The label has to be a direct child of the strip, because SetHint shows and hides the label's
    // parent. The strip is left on here, and OnEnter hides it by setting an empty hint.
    panel.gameTipTxt =
        &kit::Label(strip.gameObject(), "Text", "", kBodySize, {540, 70}, {0, 2}, kWhite);
    engine::Image& left = kit::Picture(root, "LeftTip", "UIArt/Play", {120, 120}, {-220, -460});
    // Both arrows use the same picture, so this one is turned by half a circle to point the other
    // way.
    left.transform().setLocalEulerAngles({0, 0, 180});
    left.setColor(kWhite);
    engine::Image& right = kit::Picture(root, "RightTip", "UIArt/Play", {120, 120}, {220, -460});
    right.setColor(kWhite);
    panel.leftTipImage = &left.gameObject();
    panel.rightTipImage = &right.gameObject();
    left.gameObject().SetActive(false);
    right.gameObject().SetActive(false);
}

void QuitDialog(GameObject& root, GamePanel& panel) {
    engine::Button& quit = kit::CloseButtonAt(root, "MultiCloseBtn", {-280, 560});
    // The listeners keep the panel by reference, which relies on it living as long as the buttons;
    // both belong to `root`.
    quit.onClick().AddListener([&panel] { panel.MultiCloseBtnClick(); });
    quit.gameObject().SetActive(false);
    panel.multiCloseBtn = &quit;

    // Starts at opacity 0, since MultiCloseBtnClick fades it in to 0.9.
    engine::Image& backdrop = kit::Backdrop(root, 0);
    backdrop.gameObject().setName("MultiPanelImg");
    panel.multiPanelImg = &backdrop;
    const Vector2 size{600, 420};
    // The card is a child of the backdrop, so switching off the backdrop alone hides the whole
    // dialog, as OnExit and DisplayContinuePanel do.
    GameObject& box = kit::Card(backdrop.gameObject(), "MultiPanel", size, "退出比赛");
    panel.multiPanelPanel = &box;
    kit::CloseButton(box, size).onClick().AddListener(
        [&panel] { panel.MultiPanelCloseBtnClick(); });
    kit::Label(box, "Line", "现在退出将判定为失败", kBodySize, {540, 60}, {0, 30}, kSlate);
    // Placed from the card's centre: y is -210 + 86 = -124, so a button 104 high ends 34 above the
    // lower edge. At x -140 and 140 with a width of 230, the two buttons leave a gap of 50.
    pop::Button(box, "BackBtn", {230, 104}, {-140, -size.y / 2 + 86}, kBlue, "继续比赛")
        .onClick()
        .AddListener([&panel] { panel.MultiPanelBackBtnCick(); });
    pop::Button(box, "OkBtn", {230, 104}, {140, -size.y / 2 + 86}, kOrange, "退出")
        .onClick()
        .AddListener([&panel] { panel.MultiPanelOkBtnClick(); });
    backdrop.gameObject().SetActive(false);
}

void ReviveOffer(GameObject& root, GamePanel& panel) {
    GameObject& offer = engine::ui::AddRect(root, "ContinuePanel", {720, 1280});
    offer.GetComponent<engine::RectTransform>()->SetStretch();
    // Dims the race without taking touches itself.
    kit::Backdrop(offer, 0.45f).setRaycastTarget(false);
    panel.continuePanel = &offer;
    const Vector2 size{600, 560};
    GameObject& card = kit::Card(offer, "Body", size, "是否复活？");

    // A square of 180 with a corner radius of 90 is a circle, the face behind the digit.
    kit::Rounded(card, "Face", {180, 180}, {0, 60}, Color::FromHex(0x1D2A3A, 0.08f), 90)
        .setRaycastTarget(false);
    panel.continueTimerTxt = &kit::Label(card, "TimerTxt", "3", 110, {180, 160}, {0, 64}, kSlate);
    // The offer's 3 s run down as a bar that empties towards its left end.
    kit::Rounded(card, "Track", {380, 28}, {0, -70}, Color::FromHex(0x1D2A3A, 0.15f), 14)
        .setRaycastTarget(false);
    // Smaller than the 380 by 28 track by 8 each way, which leaves a rim of 4 all round.
    engine::Image& fill = engine::ui::AddImage(card, "TimerImg", {372, 20}, {0, -70}, kOrange);
    // ContinueCountDown animates the fill amount, which has an effect only on an image of the
    // Filled type.
    fill.setType(engine::Image::Type::Filled);
    fill.setFillMethod(engine::Image::FillMethod::Horizontal);
    fill.setRaycastTarget(false);
    panel.continueTimerImg = &fill;

    // ContinueBtnPanel recognises the button by this object's name, so no other graphic in the
    // canvas may be called the same. No click listener is added, since that component handles the
    // release.
    engine::Button& revive =
        pop::Button(card, "ContinueBtn", {360, 112}, {0, -size.y / 2 + 96}, kGreen, "");
    panel.continueBtn = &revive;
    GameObject& video =
        kit::Picture(revive.gameObject(), "VideoIcon", "UIArt/Play", {40, 40}, {-120, 4})
            .gameObject();
    panel.videoIcon = &video;
    kit::Label(revive.gameObject(), "Text", "复活", kBodySize, {220, 90}, {20, 4}, kWhite);
    engine::Image& badge =
        kit::Rounded(revive.gameObject(), "FuHuo", {56, 56}, {170, 46}, kRed, 28);
    // The badge overlaps the button's corner; it is kept out of ray casts so that it does not
    // catch the touch.
    badge.setRaycastTarget(false);
    panel.fuHuo = &badge.gameObject();
    panel.fuHuoTimes =
        &kit::Label(badge.gameObject(), "Times", "0", kSmallSize, {56, 56}, {0, 2}, kWhite);
    // Off until UpDateFuHuoTimes finds a stock to show.
    badge.gameObject().SetActive(false);
    revive.gameObject().AddComponent<ContinueBtnPanel>().gamePanel = &panel;
    // Switched off last, with the revive button inside it, so no release is tested until
    // DisplayContinuePanel opens the offer.
    offer.SetActive(false);
}

}  // namespace

// The component is added before the parts are built because each builder stores its objects in the
// panel's fields. A new part that the HUD controls has to be assigned there too, or the HUD's null
// checks will quietly skip it.
void BuildGamePanel(GameObject& root) {
    GamePanel& panel = root.AddComponent<GamePanel>();
    engine::Image& fade =
        engine::ui::AddImage(root, "FadeImage", {720, 1280}, {0, 0}, Color(0, 0, 0, 0));
    fade.rectTransform()->SetStretch();
    // The tint covers the full screen and stays active after fading out, so as a ray cast target
    // it could take touches meant for the controls.
    fade.setRaycastTarget(false);
    panel.fadeImage = &fade;
    Progress(root, panel);
    Countdown(root, panel);
    Hints(root, panel);
    QuitDialog(root, panel);
    ReviveOffer(root, panel);
}

}  // namespace game::race_panels
