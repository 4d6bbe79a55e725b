/*
 * Builds the car picker's two object trees in code and registers them by name. BuildEntry makes a
 * single car with its picture and lock; BuildSelectCarPanel makes the card with the carousel, the
 * texts and the buttons. Both store the parts they create in the component's Ref fields, which
 * SelectItem and SelectCarPanel later work through.
 */
#include "game/economy/carchoice/SelectCarPanelTemplate.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/carchoice/SelectCarPanel.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/popups/TemplateSet.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

// A padlock of rounded shapes: the shackle's two posts and top over a body with a keyhole.
GameObject& Lock(GameObject& parent) {
    GameObject& lock = engine::ui::AddRect(parent, "Lock", {64, 76}, {0, 0});
    const Color ground = Color::FromHex(0xFFFFFF, 0.92f);
    for (float x : {-16.0f, 16.0f})
        kit::Rounded(lock, "Post", {10, 34}, {x, 18}, ground, 5).setRaycastTarget(false);
    kit::Rounded(lock, "Top", {42, 10}, {0, 34}, ground, 5).setRaycastTarget(false);
    kit::Rounded(lock, "Body", {56, 44}, {0, -14}, ground, 10).setRaycastTarget(false);
    kit::Rounded(lock, "Hole", {10, 18}, {0, -14}, kSlate, 5).setRaycastTarget(false);
    return lock;
}

void BuildEntry(GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    // A starting size only: SetItem keeps the width of 190 and sets the height from the picture.
    rect.setSizeDelta({190, 190});
    SelectItem& item = root.AddComponent<SelectItem>();
    item.recttrans = &rect;
    engine::Image& img = engine::ui::AddImage(root, "Img", {190, 190}, {0, 0});
    // The picture and the lock's shapes take no raycasts, so a drag that starts on a car reaches
    // the viewport behind it.
    img.setRaycastTarget(false);
    item.Img = &img;
    item.lockImg = &Lock(root);
    root.SetActive(false);
}

void BuildSelectCarPanel(GameObject& root) {
    SelectCarPanel& panel = kit::PanelRoot<SelectCarPanel>(root);
    panel.PanelBg = &kit::Backdrop(root, 0);
    const Vector2 size{660, 820};
    GameObject& body = kit::Card(root, "Body", size, "选择赛车");
    panel.panel = &body;
    panel.closeBtn = &kit::CloseButton(body, size);

    // The carousel: a masked viewport the strip is dragged in; the strip's anchored x centres
    // an entry at the viewport's middle.
    engine::Image& view = engine::ui::AddImage(body, "Carousel", {640, 360}, {0, 90},
                                               Color::FromHex(0x3A86FF, 0.08f));
    view.gameObject().AddComponent<engine::RectMask>();
    // The strip needs no width, because EntryX places each entry by its offset from the strip.
    // Level 1 sits at 540, so the strip must move to -540 to centre it.
    GameObject& strip = engine::ui::AddRect(view.gameObject(), "Content", {0, 300}, {0, 0});
    auto& stripRect = *engine::RectTransform::Of(strip);
    panel.content = &stripRect;
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.setContent(&stripRect);
    scroll.setVertical(false);
    // Snap picks the entry at the moment of release; with inertia the strip would drift on after
    // that.
    scroll.setInertia(false);
    // The strip may be dragged past either end; SnapFor limits the result to a real entry.
    scroll.setMovementType(engine::ScrollRect::MovementType::Unrestricted);

    panel.carLeveTxt =
        &kit::Label(body, "CarLevel", "Lv.1", kTitleSize, {400, 60}, {0, -128}, kSlate);
    panel.infoTxt = &kit::Label(body, "Info", "", kBodySize, {400, 48}, {0, -180}, kBlue);
    // This line and the "in use" line share one place. InfoFor sets at most one of their two
    // flags, so after RefreshInfo they do not overlap.
    panel.conditionTxt = &kit::Label(body, "Condition", "合成获得该车后解锁", kSmallSize + 2,
                                     {500, 44}, {0, -230}, Color::FromHex(0xE63946));
    panel.currentUsedTxt =
        &kit::Label(body, "CurrentUsed", "使用中", kSmallSize + 2, {500, 44}, {0, -230}, kGreen);
    // The y is -820 / 2 + 86 = -324, so the button's centre is 86 above the card's lower edge.
    panel.selectBtn =
        &pop::Button(body, "SelectBtn", {300, 112}, {0, -size.y / 2 + 86}, kOrange, "选择");
}

}  // namespace

// "UI/SelectItem" must stay equal to SelectCarPanel::itemCopy, the name Create instantiates for
// each level.
void RegisterSelectCarPanelTemplate() {
    RegisterTemplateSet("UI/SelectCarPanel", {{"UI/SelectItem", BuildEntry},
                                              {"UI/SelectCarPanel", BuildSelectCarPanel}});
}

}  // namespace game
