/*
 * Builds the tutorial's screens in code and wires them to the components that run them: the
 * first-race overlay, the merge overlay, the merge hint and the tester panel. BuildGuides adds one
 * layer under the panels' parent and calls the builders in turn; the merge hint goes onto the main
 * screen instead. A builder makes objects and hands them to its component's fields. Object names
 * and the order of children matter, since clip tracks find objects by path and the components find
 * some by name or index.
 */
#include "game/racing/tutorial/GuideTemplates.h"

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/DrawnArt.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/main/MainPanel.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/tester/GameTestSetting.h"
#include "game/racing/tutorial/GuideCompos.h"
#include "game/racing/tutorial/GuidePanel.h"
#include "game/racing/tutorial/GuidePanelB.h"

namespace game {
namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::Vector2;
using engine::Vector4;
using P = engine::AnimationTrack::Property;
using namespace look;

engine::Text& WhiteText(GameObject& parent, std::string name, std::string_view text, int size,
                        Vector2 box, Vector2 at) {
    engine::Text& t = kit::Label(parent, std::move(name), text, size, box, at, kWhite);
    // The dark rim keeps white text readable on light ground, such as the road when no backdrop is
    // drawn.
    auto& outline = t.gameObject().AddComponent<engine::Outline>();
    outline.effectColor = engine::Color::FromHex(0x1D2A3A, 0.9f);
    outline.effectDistance = {2, -2};
    return t;
}

engine::Image& Pictogram(GameObject& parent, std::string name, std::string_view icon, Vector2 size,
                         Vector2 at) {
    return kit::Picture(parent, std::move(name), PictogramPath(icon), size, at);
}

// The hand of holding (the finger on the screen) and of releasing (the finger lifted).
std::string_view HandFor(std::string_view arrow) {
    // Any name but "arrow-right" gives the lifted hand, so a misspelt one shows releasing.
    return arrow == "arrow-right" ? "hand-press" : "hand-lift";
}

// A rounded blue card with a hand and an arrow: how to drive one way.
GameObject& DriveCard(GameObject& parent, std::string name, float y, std::string_view arrow,
                      std::string_view caption) {
    GameObject& card =
        kit::Rounded(parent, std::move(name), {600, 170}, {0, y}, kBlue, 24).gameObject();
    // Measured from the card's centre, the hand covers x -275 to -165, the arrow -155 to -65 and
    // the text -60 to 280, inside the card's half width of 300.
    Pictogram(card, "Hand", HandFor(arrow), {110, 110}, {-220, 0});
    Pictogram(card, "Arrow", arrow, {90, 90}, {-110, 0});
    WhiteText(card, "Text", caption, kBodySize, {340, 120}, {110, 0});
    return card;
}

// A driving picture shown while the tutorial waits for the right input. It stands on the road,
// light as the white lines are, so hand and arrow carry a dark rim as the caption does.
GameObject& WaitPicture(GameObject& parent, std::string name, std::string_view arrow, float x,
                        std::string_view caption) {
    GameObject& p = engine::ui::AddRect(parent, std::move(name), {320, 320}, {x, -260});
    kit::Picture(p, "Hand", OutlinedPictogramPath(HandFor(arrow)), {180, 180}, {0, 40});
    // The sign of x sets the arrow on the outer side: at x -150 it stands 90 further left, 240
    // from the middle of the screen.
    kit::Picture(p, "Arrow", OutlinedPictogramPath(arrow), {120, 120},
                 {x < 0 ? -90.0f : 90.0f, -90});
    WhiteText(p, "Text", caption, kBodySize, {320, 60}, {0, -150});
    p.SetActive(false);
    return p;
}

std::vector<engine::Ref<GameObject>> ChildrenOf(GameObject& o) {
    std::vector<engine::Ref<GameObject>> out;
    // The list follows child order, and GuidePanel picks its start button from it by index.
    for (engine::Transform* child : o.transform().children())
        out.emplace_back(&child->gameObject());
    return out;
}

void BuildFirstRaceOverlay(GameObject& layer, GameController& hub) {
    GameObject& root = engine::ui::AddRect(layer, "GuidePanel");
    engine::RectTransform::Of(root)->SetStretch();
    root.SetActive(false);  // shown by FirstGuideAnim
    auto& group = root.AddComponent<engine::CanvasGroup>();
    engine::Image& backdrop = root.AddComponent<engine::Image>();
    // During a race this image is switched off while the root stays active, since GuidePanel sits
    // on the root and its Update reads the input.
    backdrop.setColor(engine::Color::FromHex(0x1D2A3A, 0.88f));

    GameObject& first = engine::ui::AddRect(root, "Screen1", {720, 1280});
    WhiteText(first, "Title", "欢迎来到极速漂移", kTitleSize + 12, {680, 90}, {0, 330});
    engine::Image& car = engine::ui::AddImage(first, "Car", {360, 240}, {0, 100});
    car.setSprite(engine::SpriteLibrary::Load("Car/1"));
    car.setPreserveAspect(true);
    car.setRaycastTarget(false);
    WhiteText(first, "Line", "一根手指就能漂移过弯", kBodySize, {640, 60}, {0, -110});
    engine::Button& play = kit::LayeredButton(first, "PlayBtn", {380, 120}, {0, -320}, kOrange,
                                              "开始游戏", kTitleSize);

    GameObject& second = engine::ui::AddRect(root, "Screen2", {720, 1280});
    // Creation order matters: cards, goal line and button become entries 0 to 3 of anim2Objs, and
    // kStartButtonIndex is 3. A new object put before the button would shift it.
    DriveCard(second, "Hold", 220, "arrow-right", "按住屏幕  向右转");
    DriveCard(second, "Release", 20, "arrow-left", "放开手指  向左转");
    WhiteText(second, "Goal", "沿着赛道冲向终点！", kBodySize, {640, 60}, {0, -160});
    kit::LayeredButton(second, "StartBtn", {380, 120}, {0, -320}, kOrange, "开始比赛", kTitleSize);

    // The text and the two pictures hang from the root rather than from a screen, so they stay
    // usable when a screen's children are hidden.
    engine::Text& tip = WhiteText(root, "GameTip", "", kTitleSize, {680, 90}, {0, 360});
    GameObject& left = WaitPicture(root, "GuideLeft", "arrow-left", -150, "放开手指");
    GameObject& right = WaitPicture(root, "GuideRight", "arrow-right", 150, "按住屏幕");

    auto& anim = root.AddComponent<engine::Animation>();
    // Each clip shows its own screen's objects and hides the other screen.
    AnimationClip one{"GuideAnim1", 0.8f, false, {}};
    one.Track("Screen1", P::Active, {{0, Vector4(1)}});
    one.Track("Screen2", P::Active, {{0, Vector4(0)}});
    // The children need tracks of their own: a race start hides them one by one, and showing the
    // screen alone would leave it empty.
    for (const char* o : {"Title", "Car", "Line", "PlayBtn"})
        one.Track(std::string("Screen1/") + o, P::Active, {{0, Vector4(1)}});
    one.Track("Screen1/Title", P::Alpha, {{0, Vector4(0)}, {0.4f, Vector4(1)}});
    one.Track("Screen1/Car", P::LocalScale, {{0, Vector4(0.6f)}, {0.5f, Vector4(1)}});
    one.Track("Screen1/PlayBtn", P::LocalScale,
              {{0, Vector4(0)}, {0.5f, Vector4(1.1f)}, {0.8f, Vector4(1)}});
    anim.AddClip(std::move(one));
    AnimationClip two{"GuideAnim2", 1.0f, false, {}};
    two.Track("Screen1", P::Active, {{0, Vector4(0)}});
    two.Track("Screen2", P::Active, {{0, Vector4(1)}});
    // StartBtn has no track: GuidePanel shows it 2.5 s after the clip starts, 1.5 s after its last
    // key.
    for (const char* o : {"Hold", "Release", "Goal"})
        two.Track(std::string("Screen2/") + o, P::Active, {{0, Vector4(1)}});
    // Slides in from one screen width to the left. The end point repeats the y of 220 given to
    // DriveCard; change both together, or the card ends at another height.
    two.Track("Screen2/Hold", P::AnchoredPosition,
              {{0, Vector4(-720, 220, 0, 0)}, {0.4f, Vector4(0, 220, 0, 0)}});
    two.Track("Screen2/Release", P::AnchoredPosition,
              {{0, Vector4(720, 20, 0, 0)},
               {0.2f, Vector4(720, 20, 0, 0)},
               {0.6f, Vector4(0, 20, 0, 0)}});
    two.Track("Screen2/Goal", P::Alpha, {{0, Vector4(0)}, {0.6f, Vector4(0)}, {1, Vector4(1)}});
    anim.AddClip(std::move(two));

    GuidePanel& guide = root.AddComponent<GuidePanel>();
    guide.Cg = &group;
    guide.img = &backdrop;
    guide.anim = &anim;
    guide.playBtn = &play;
    guide.anim1Objs = ChildrenOf(first);
    guide.anim2Objs = ChildrenOf(second);
    guide.gameTipTxt = &tip;
    guide.guideImageLeft = &left;
    guide.guideImageRight = &right;
    hub.guidePanel = &guide;
}

GuidePanelB& BuildMergeOverlay(GameObject& layer) {
    GameObject& root = engine::ui::AddRect(layer, "GuidePanelB");
    engine::RectTransform::Of(root)->SetStretch();
    root.SetActive(false);  // shown by PlayGuideBAnim
    root.AddComponent<engine::Image>().setColor(engine::Color::FromHex(0x000000, 0.6f));
    // First child: the grid cells lifted above the dark layer.
    engine::RectTransform::Of(engine::ui::AddRect(root, "Above"))->SetStretch();

    GameObject& buy = engine::ui::AddRect(root, "Step1", {720, 1280});
    WhiteText(buy, "Text", "点击购买一辆新车", kTitleSize, {680, 80}, {0, -150});
    // Placed over the main screen's quick buy when the overlay shows.
    engine::Button& quickBuy =
        kit::LayeredButton(buy, "QuickBuy", {300, 130}, {0, -440}, kOrange, "购买", kTitleSize);
    // A child of the button, so it goes along when PlayGuideBAnim moves the button over the real
    // one.
    Pictogram(quickBuy.gameObject(), "Hand", "hand-press", {120, 120}, {80, -70});

    GameObject& merge = engine::ui::AddRect(root, "Step2", {720, 1280});
    // As wide as the grid between the side buttons, which the text would otherwise run over.
    WhiteText(merge, "Text", "拖动车辆到相同的车上合成", kBodySize + 4, {440, 80}, {0, -150});
    // DrawMergeClip finds this object by the name "Hand" and animates its place, so the position
    // here is only a start.
    Pictogram(merge, "Hand", "hand-press", {120, 120}, {0, 0});

    auto& anim = root.AddComponent<engine::Animation>();
    AnimationClip one{"GuideAnimB1", 0.8f, true, {}};
    // First and last keys are equal, so the loop runs on without a jump.
    one.Track("Step1/QuickBuy/Hand", P::LocalScale,
              {{0, Vector4(1)}, {0.4f, Vector4(0.8f)}, {0.8f, Vector4(1)}});
    anim.AddClip(std::move(one));
    // Drawn again from the cells' places when the guided merge starts.
    anim.AddClip({"GuideAnimB2", 1.5f, true, {}});

    GuidePanelB& guide = root.AddComponent<GuidePanelB>();
    guide.anim = &anim;
    // Each list holds the step's root, not its children as in the first-race overlay: the whole
    // step is switched at once, and DrawMergeClip takes anim2Objs[0] as its frame of reference.
    guide.anim1Objs = {&buy};
    guide.anim2Objs = {&merge};
    guide.quickBuyBtn = &quickBuy;
    return guide;
}

void BuildMergeHint(GameObject& mainScreen) {
    GameObject& root = engine::ui::AddRect(mainScreen, "GuideCompos");
    engine::RectTransform::Of(root)->SetStretch();
    engine::Image& hand = Pictogram(root, "ComposHand", "hand-press", {110, 110}, {0, 0});
    // The hand and the quick-buy hint start hidden, while the root stays active so that
    // GuideCompos can count idle time.
    hand.gameObject().SetActive(false);
    GameObject& quickBuy = engine::ui::AddRect(root, "QuickBuyHint", {300, 160}, {0, -380});
    WhiteText(quickBuy, "Text", "点击购买新车", kBodySize, {300, 60}, {0, 40});
    Pictogram(quickBuy, "Hand", "hand-press", {100, 100}, {60, -40});
    quickBuy.SetActive(false);
    GuideCompos& compos = root.AddComponent<GuideCompos>();
    compos.composHand = &hand.gameObject();
    compos.quickBuy = &quickBuy;
}

engine::InputField& NumberRow(GameObject& body, std::string name, float y,
                              std::string_view caption) {
    // The caption covers x -280 to -80 and the field -70 to 270, which leaves 10 between them.
    GameObject& row = engine::ui::AddRect(body, std::move(name), {560, 90}, {0, y});
    kit::Label(row, "Caption", caption, kSmallSize, {200, 80}, {-180, 0}, kSlate);
    GameObject& field =
        kit::Rounded(row, "Input", {340, 80}, {100, 0}, kWhite, 16, true).gameObject();
    auto& input = field.AddComponent<engine::InputField>();
    // The label shows what is typed; it starts empty, and an empty input leaves its value
    // unchanged.
    input.setTextComponent(&kit::Label(field, "Text", "", kBodySize, {320, 70}, {0, 0}, kSlate));
    return input;
}

void BuildTesterPanel(GameObject& layer, bool forceShow) {
    GameObject& root = engine::ui::AddRect(layer, "GameTestSetting");
    engine::RectTransform::Of(root)->SetStretch();
    engine::Button& open = kit::LayeredButton(root, "TestSettingBtn", {120, 96}, {-288, -200},
                                              kGrey, "测试", kSmallSize);
    GameObject& panel = engine::ui::AddRect(root, "Panel");
    engine::RectTransform::Of(panel)->SetStretch();
    kit::Backdrop(panel, 0.7f);
    const Vector2 size{620, 760};
    GameObject& card = kit::Card(panel, "Body", size, "测试设置");
    engine::Button& close = kit::CloseButton(card, size);
    auto& setting = root.AddComponent<GameTestSetting>();
    // Rows stand 100 apart from 220 down to -180 and are 90 high, so the last ends at -225, above
    // the button's top edge at -245.
    setting.coinInput = &NumberRow(card, "Coins", 220, "金币");
    setting.diamondInput = &NumberRow(card, "Diamonds", 120, "钻石");
    setting.maxCarInput = &NumberRow(card, "MaxCar", 20, "最高车辆");
    setting.maxLevelInput = &NumberRow(card, "Level", -80, "关卡");
    setting.currentExpInput = &NumberRow(card, "Exp", -180, "经验");
    engine::Button& ok =
        kit::LayeredButton(card, "OkBtn", {300, 110}, {0, -300}, kOrange, "确定", kTitleSize);
    panel.SetActive(false);
    setting.TestSettingBtn = &open;
    setting.okBtn = &ok;
    setting.closeBtn = &close;
    setting.testSettingPanel = &panel;
    setting.forceShow = forceShow;
}

}  // namespace

void BuildGuides(engine::Scene& scene, GameController& hub,
                 const std::vector<engine::Ref<engine::GameObject>>& firstRaceTriggers,
                 bool testerButton) {
    // Among the panels: those opened later (the consent screen, the race result) lie above.
    GameObject* panels = scene.Find("Canvas/Panel");
    // Without the canvas nothing is built, and both hub fields keep their former values.
    if (!panels) return;
    GameObject& layer = engine::ui::AddRect(*panels, "Guide");
    engine::RectTransform::Of(layer)->SetStretch();
    // Later children lie above earlier ones, so the merge overlay covers the first-race one and
    // the tester button lies over both.
    BuildFirstRaceOverlay(layer, hub);
    // The triggers come from the caller, so they are handed over once the overlay's component
    // exists.
    if (GuidePanel* guide = hub.guidePanel.get()) guide->guideTriggers = firstRaceTriggers;
    hub.guidePanelB = &BuildMergeOverlay(layer);
    // The main screen has to exist by now; otherwise the merge hint is left out and nothing here
    // adds it later.
    if (auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel))
        BuildMergeHint(main->gameObject());
    BuildTesterPanel(layer, testerButton);
}

}  // namespace game
