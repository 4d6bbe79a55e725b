/*
 * Builds the object trees of the pop-ups, the consent screen and the toast, and registers each
 * builder under a template name. A builder lays out a backdrop, a card and its controls, and adds
 * the panel component last, when the children it looks up exist. Object names are part of the
 * contract: the panel classes find their buttons by path, such as "Body/Submit", so a name changed
 * here must change there too. Positions are offsets from the parent's centre.
 */
#include "game/core/panels/PanelTemplates.h"

#include <string>

#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/panels/FirstStart.h"
#include "game/core/panels/NamePanel.h"
#include "game/core/panels/RatePanel.h"
#include "game/core/panels/SettingPanel.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/TipManager.h"
#include "game/core/ui/UiKit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

using namespace look;
using kit::Backdrop;
using kit::Card;
using kit::CloseButton;
using kit::Label;
using kit::Rounded;
constexpr int kTitle = kTitleSize, kBody = kBodySize, kSmall = kSmallSize;

// A row with a caption and an on/off switch whose knob sits at x = -50 (off) or +50 (on).
void SwitchRow(GameObject& body, std::string row, float y, std::string_view caption) {
    GameObject& r = engine::ui::AddRect(body, std::move(row), {560, 110}, {0, y});
    Label(r, "Caption", caption, kBody, {200, 80}, {-160, 0}, kSlate);
    // The corner radius 48 is half the height of 96, which makes the ends of the track round. The
    // 88 wide knob at +50 reaches from 6 to 94 on a half-track of 100, so it keeps 6 from the end.
    GameObject& sw = Rounded(r, "Switch", {200, 96}, {130, 0}, kBlue, 48).gameObject();
    sw.AddComponent<engine::Button>();
    // Each word shows on the side the knob leaves free: "开" while on, "关" while off.
    Label(sw, "On", "开", kSmall, {80, 60}, {-50, 0}, kWhite);
    Label(sw, "Off", "关", kSmall, {80, 60}, {50, 0}, kWhite);
    // The knob is drawn in the on position until SettingPanel moves it to the stored state. It
    // takes no presses itself, so a press on it goes to the switch.
    Rounded(sw, "Knob", {88, 88}, {SettingPanel::kKnobOnX, 0}, kWhite, 44).setRaycastTarget(false);
}

void BuildSettingPanel(GameObject& root) {
    kit::PanelRoot(root);  // opened by OnEnter
    Backdrop(root, 0.7f);
    const Vector2 size{620, 640};
    // SettingPanel looks below "Root", while the other cards here are called "Body".
    GameObject& body = Card(root, "Root", size, "设置");
    CloseButton(body, size);
    SwitchRow(body, "SoundRow", 110, "音效");
    SwitchRow(body, "MusicRow", -30, "音乐");
    // The links end at -210 - 55 = -265, which leaves 55 above the lower card edge at -320.
    GameObject& links = engine::ui::AddRect(body, "Links", {560, 110}, {0, -210});
    kit::LayeredButton(links, "UserAgreement", {260, 96}, {-140, 0}, kBlue, "用户协议", kBody);
    kit::LayeredButton(links, "PrivacyPolicy", {260, 96}, {140, 0}, kBlue, "隐私政策", kBody);
    root.AddComponent<SettingPanel>();
}

void BuildNamePanel(GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetStretch();
    Backdrop(root, 0.7f);
    const Vector2 size{620, 560};
    GameObject& body = Card(root, "Body", size, "修改名字");
    Label(body, "Hint", "给自己起个响亮的名字吧（最多10个字）", kSmall, {560, 50}, {0, 120},
          kSlate);
    GameObject& field = Rounded(body, "Input", {520, 96}, {0, 20}, kWhite, 16, true).gameObject();
    auto& input = field.AddComponent<engine::InputField>();
    // The same constant is checked again by NamePanel::Submit, so the two limits cannot drift
    // apart. The hint text above spells the 10 out and has to be changed by hand.
    input.setCharacterLimit(NamePanel::kMaxNameCharacters);
    input.setTextComponent(&Label(field, "Text", "", kBody, {480, 80}, {0, 0}, kSlate));
    auto& placeholder = Label(field, "Placeholder", "请输入名字", kBody, {480, 80}, {0, 0}, kGrey);
    input.setPlaceholder(&placeholder);
    // The two buttons cover -265 to -15 and 15 to 265, leaving a gap of 30 in the middle.
    kit::LayeredButton(body, "Random", {250, 100}, {-140, -160}, kBlue, "随机名字", kBody);
    kit::LayeredButton(body, "Submit", {250, 100}, {140, -160}, kOrange, "确定", kBody);
    root.AddComponent<NamePanel>();
}

void BuildFirstStart(GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetStretch();
    // Opaque over the whole canvas: nothing behind the consent screen can be pressed.
    engine::ui::AddImage(root, "Backdrop", {720, 1280}, {0, 0}, kSlate)
        .rectTransform()
        ->SetStretch();
    const Vector2 size{640, 780};
    GameObject& body = Card(root, "Body", size, "用户协议与隐私政策");
    Label(body, "Welcome", "欢迎来到 Zorvan 极速漂移！", kBody, {580, 60}, {0, 230}, kSlate);
    Label(body, "Line1", "我们非常重视你的个人信息和隐私保护。", kSmall, {580, 40}, {0, 160},
          kSlate);
    Label(body, "Line2", "进入游戏前，请仔细阅读并同意", kSmall, {580, 40}, {0, 120}, kSlate);
    Label(body, "Line3", "《用户协议》和《隐私政策》。", kSmall, {580, 40}, {0, 80}, kSlate);
    GameObject& agree = engine::ui::AddRect(body, "Agree", {580, 200}, {0, -70});
    GameObject& box =
        Rounded(agree, "HasRead", {96, 96}, {-230, 40}, kWhite, 12, true).gameObject();
    // FirstStart::Awake finds this toggle by its type rather than by path, so a second toggle in
    // this tree would make that lookup ambiguous.
    auto& toggle = box.AddComponent<engine::Toggle>();
    auto& tick = Rounded(box, "Tick", {56, 56}, {0, 0}, kOrange, 10);
    // The tick lies over the middle of the box and must let presses through to the toggle.
    tick.setRaycastTarget(false);
    toggle.setGraphic(&tick);
    // The box starts unticked, and FirstStartGame does nothing until the player ticks it.
    toggle.SetIsOnWithoutNotify(false);
    Label(agree, "Caption", "我已阅读并同意", kBody, {400, 60}, {40, 40}, kSlate);
    kit::LayeredButton(agree, "UserAgreement", {230, 80}, {-125, -60}, kBlue, "用户协议", kSmall);
    kit::LayeredButton(agree, "PrivacyPolicy", {230, 80}, {125, -60}, kBlue, "隐私政策", kSmall);
    // The card is 780 high, so the centre lies at -390 + 96 = -294 and the lower edge at -294 - 58
    // = -352, 38 above the edge of the card.
    kit::LayeredButton(body, "Enter", {400, 116}, {0, -size.y / 2 + 96}, kOrange, "进入游戏",
                       kTitle);
    root.AddComponent<FirstStart>();
}

void BuildRatePanel(GameObject& root) {
    kit::PanelRoot(root);
    Backdrop(root, 0.7f);
    const Vector2 size{600, 480};
    GameObject& body = Card(root, "Body", size, "给个好评吧");
    CloseButton(body, size);
    Label(body, "Line", "喜欢这款游戏吗？给我们打个分吧！", kBody, {540, 120}, {0, 30}, kSlate);
    // Same distance from the card's edge as the enter button of the consent screen: -240 + 96 =
    // -144 for the centre.
    kit::LayeredButton(body, "Rate", {360, 116}, {0, -size.y / 2 + 96}, kOrange, "去评价", kTitle);
    root.AddComponent<RatePanel>();
}

void BuildTipText(GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.setSizeDelta({600, 88});
    rt.setAnchoredPosition({0, -100});
    root.SetActive(false);  // ShowText activates each copy
    // Half of the height 88 as radius gives round ends. The plate takes no presses, so a toast
    // does not block what lies under it.
    Rounded(root, "Back", {600, 88}, {0, 0}, Color::FromHex(0x000000, 0.75f), 44)
        .setRaycastTarget(false);
    Label(root, "Text", "", kBody, {560, 80}, {0, 0}, kWhite);
}

// Walks the tree depth first, adding an object's own text before those of its children. An
// inactive object cuts off its whole branch, and empty texts are left out.
void CollectTexts(GameObject& o, std::vector<std::string>& out) {
    if (!o.activeSelf()) return;
    if (auto* text = o.GetComponent<engine::Text>(); text && !text->text().empty())
        out.push_back(text->text());
    for (engine::Transform* child : o.transform().children())
        CollectTexts(child->gameObject(), out);
}

}  // namespace

void RegisterPanelTemplates() {
    // These names are the keys that engine::Instantiate is called with, for example "UI/NamePanel"
    // in the panel preview.
    engine::Templates::Register("UI/SettingPanel", BuildSettingPanel);
    engine::Templates::Register("UI/NamePanel", BuildNamePanel);
    engine::Templates::Register("UI/FirstStart", BuildFirstStart);
    engine::Templates::Register("UI/RatePanel", BuildRatePanel);
    engine::Templates::Register("UI/TipText", BuildTipText);
}

GameObject& BuildCanvas(engine::Scene& scene) {
    GameObject& canvas = engine::Canvas::Create(scene, "Canvas").gameObject();
    // The path "Canvas/Panel" is looked up by name elsewhere. Tips must be added after it, since
    // the later sibling is drawn in front.
    engine::ui::AddRect(canvas, "Panel").GetComponent<engine::RectTransform>()->SetStretch();
    GameObject& tips = engine::ui::AddRect(canvas, "Tips");
    tips.GetComponent<engine::RectTransform>()->SetStretch();
    tips.AddComponent<TipManager>();
    return canvas;
}

// The root's own text is included; an inactive root gives an empty list.
std::vector<std::string> TextsBelow(GameObject& root) {
    std::vector<std::string> out;
    CollectTexts(root, out);
    return out;
}

}  // namespace game
