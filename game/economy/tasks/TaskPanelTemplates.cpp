/*
 * Builds the task panel and its list rows as object trees and registers the builders under
 * template names. Each builder gets a root object, adds children to it and stores pointers to them
 * in the panel or row component, so that component needs no search by name. Panel and rows are
 * separate templates: the panel builder adds no rows, it only hands over the content objects of
 * its two lists. Positions are offsets from the parent's centre, with y growing upwards.
 */
#include "game/economy/tasks/TaskPanelTemplates.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/DrawnArt.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"
#include "game/economy/tasks/MissionItem.h"
#include "game/economy/tasks/TaskPanel.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

constexpr Vector2 kRowSize{600, 156};
const Color kIconGround = Color::FromHex(0x3A86FF);

// The icon pictures the task table names, each a white pictogram of the shared art.
void RegisterTaskIcons() {
    const std::pair<const char*, std::string> icons[] = {
        {"Task/mission_merge", PictogramPath("arrow-up")},
        {"Task/mission_video", "UIArt/Play"},
        {"Task/mission_car", PictogramPath("car")},
    };
    // A path already in the library is skipped, so a repeated call neither replaces a picture nor
    // registers it twice.
    for (const auto& [path, source] : icons) {
        if (engine::SpriteLibrary::Has(path)) continue;
        // The loader keeps its own copy of the source path, because the icons array ends with this
        // function.
        engine::SpriteLibrary::Register(path,
                                        [source] { return engine::SpriteLibrary::Load(source); });
    }
}

void BuildRow(GameObject& root) {
    pop::ListRow(root, kRowSize);
    MissionItem& row = root.AddComponent<MissionItem>();

    // With the row 600 wide, its left edge is at -300; this ground spans -286 to -174 and leaves a
    // margin of 14.
    engine::Image& ground = kit::Rounded(root, "IconBg", {112, 112}, {-230, 0}, kIconGround, 24);
    ground.setRaycastTarget(false);
    row.missionImg = &kit::Picture(ground.gameObject(), "Icon", "Task/mission_car", {72, 72}, {});

    engine::Text& desc =
        kit::Label(root, "Content", "", kSmallSize + 4, {300, 84}, {-20, 26}, kSlate);
    desc.setAlignment(engine::TextAnchor::MiddleLeft);
    desc.setRichText(true);
    row.missionContentTxt = &desc;

    engine::Image& track =
        kit::Rounded(root, "Bar", {200, 24}, {-70, -44}, Color::FromHex(0xDDE5F0), 12);
    track.setRaycastTarget(false);
    // The fill is as large as the track and is cut by its fill amount, not resized: at one half,
    // 100 of its 200 units show.
    engine::Image& fill = engine::ui::AddImage(track.gameObject(), "Fill", {200, 24}, {}, kOrange);
    fill.setType(engine::Image::Type::Filled);
    fill.setFillMethod(engine::Image::FillMethod::Horizontal);
    fill.setFillOrigin(0);
    fill.setRaycastTarget(false);
    row.sliderImg = &fill;
    row.grogressTxt =
        &kit::Label(root, "Progress", "(0/1)", kSmallSize - 2, {100, 36}, {84, -44}, pop::kMuted);

    // Coin and diamond share one place, so only one may be active at a time; a fresh row shows the
    // coin.
    row.rewardCoinImg = &kit::Picture(root, "Coin", "UIArt/Coin", {40, 40}, {160, 40});
    row.rewardDiaImg = &kit::Picture(root, "Diamond", "UIArt/Diamond", {40, 40}, {160, 40});
    row.rewardDiaImg->gameObject().SetActive(false);
    engine::Text& reward =
        kit::Label(root, "Reward", "", kSmallSize + 2, {110, 40}, {236, 40}, kSlate);
    reward.setAlignment(engine::TextAnchor::MiddleLeft);
    row.rewardTxt = &reward;

    // The button and the label for a reward already taken also share one place. The row keeps the
    // label's object, not its text, so it can be switched as a whole.
    row.GetBtnObj = &pop::Button(root, "GetBtn", {150, 80}, {210, -28}, kOrange, "领取");
    row.getedTxt =
        &kit::Label(root, "Geted", "已领取", kBodySize - 4, {150, 80}, {210, -28}, kGreen)
             .gameObject();
    row.getedTxt->SetActive(false);
}

// An achievement row shows diamonds or coins as its template does: both icons are set by the
// reward kind when the row is built.
void BuildAchieveRow(GameObject& root) {
    BuildRow(root);
}

// A tab: a toggle whose orange face shows while it is on, with its caption and badge.
engine::Toggle& Tab(GameObject& body, engine::ToggleGroup& group, std::string name,
                    std::string_view caption, float x, float y, engine::Ref<GameObject>& badge) {
    GameObject& tab =
        kit::Rounded(body, std::move(name), {270, 84}, {x, y}, kBlue, 24).gameObject();
    engine::Toggle& toggle = tab.AddComponent<engine::Toggle>();
    // The orange face has the tab's full size and hides the blue one while the toggle is on. It
    // ignores raycasts, so presses land on the tab itself.
    engine::Image& on = kit::Rounded(tab, "On", {270, 84}, {0, 0}, kOrange, 24);
    on.setRaycastTarget(false);
    toggle.setGraphic(&on);
    kit::Label(tab, "Text", caption, kBodySize, {250, 70}, {0, 0}, kWhite);
    // The badge sits on the top right corner: it spans x 113 to 137 where the tab ends at 135. It
    // starts hidden and is handed back through the reference parameter.
    engine::Image& dot = engine::ui::AddImage(tab, "Badge", {24, 24}, {125, 32}, kRed);
    dot.setSprite(RoundedSprite(12));
    dot.setRaycastTarget(false);
    badge = &dot.gameObject();
    dot.gameObject().SetActive(false);
    toggle.setGroup(&group);
    return toggle;
}

void BuildTaskPanel(GameObject& root) {
    TaskPanel& panel = kit::PanelRoot<TaskPanel>(root);
    panel.taskRecttransImg = &kit::Backdrop(root, 0);
    const Vector2 size{640, 1120};
    GameObject& body = kit::Card(root, "Body", size, "任务");
    panel.panel = &body;
    panel.closeBtn = &kit::CloseButton(body, size);
    engine::ToggleGroup& group = body.AddComponent<engine::ToggleGroup>();
    // For the height of 1120 this is 560 - 170 = 390, so the tabs, 84 high, span 348 to 432.
    const float tabY = size.y / 2 - 170;
    panel.missionToggle =
        &Tab(body, group, "DailyTab", "每日任务", -140, tabY, panel.missionTipImg);
    panel.achieveToggle = &Tab(body, group, "AchieveTab", "成就", 140, tabY, panel.achieveTipImg);
    // The start state is set without running listeners. It must agree with the lists below, where
    // only the daily one is active.
    panel.missionToggle->SetIsOnWithoutNotify(true);
    panel.achieveToggle->SetIsOnWithoutNotify(false);
    const Vector2 listSize{620, 870};
    // The centre is -560 + 20 + 435 = -105, so a list spans -540 to 330: 20 above the card's
    // bottom edge and 18 below the tabs.
    const Vector2 listAt{0, -size.y / 2 + 20 + listSize.y / 2};
    panel.missionRect = &pop::ScrollList(body, "MissionRect", listSize, listAt, panel.taskContent);
    panel.achieveRect =
        &pop::ScrollList(body, "AchieveRect", listSize, listAt, panel.achieveContent);
    // Both lists cover the same area, so one has to be inactive.
    panel.achieveRect->gameObject().SetActive(false);
}

}  // namespace

void RegisterTaskPanelTemplates() {
    // The icons come first because BuildRow asks for "Task/mission_car".
    RegisterTaskIcons();
    RegisterTemplateSet("UI/TaskPanel", {{"UI/MissionItem", BuildRow},
                                         {"UI/AchieveItem", BuildAchieveRow},
                                         {"UI/TaskPanel", BuildTaskPanel}});
}

}  // namespace game
