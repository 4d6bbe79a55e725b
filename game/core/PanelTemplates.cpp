/*
 * Builds the object trees of the pop-ups and the toast from boxes, labels and buttons, and the
 * canvas with its panel and toast layers. Small helpers place one object each, and a builder per
 * template combines them and ends by adding the panel's component. Object names are a contract:
 * the panels find their buttons by paths such as "Body/Submit", so a renamed object loses its
 * listener. RegisterPanelTemplates ties each builder to the path under which the template is
 * known.
 */
#include "game/core/PanelTemplates.h"

#include <string>

#include "engine/scene/Transform.h"
#include "game/core/FirstStart.h"
#include "game/core/NamePanel.h"
#include "game/core/RatePanel.h"
#include "game/core/SettingPanel.h"
#include "game/core/TipManager.h"
#include "game/core/Widgets.h"

namespace game {
namespace {

// Splits 0xRRGGBB into channels of 0..1: 0xFF9F1C gives 255, 159 and 28, so about 1, 0.62 and
// 0.11. Alpha is separate and is not part of the number.
constexpr Rgba Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

constexpr Rgba kPanelColor = Hex(0xF4F8FF);
constexpr Rgba kOrange = Hex(0xFF9F1C);
constexpr Rgba kBlue = Hex(0x3A86FF);
constexpr Rgba kGrey = Hex(0xB8B8B8);
constexpr Rgba kWhite = Hex(0xFFFFFF);
constexpr Rgba kSlate = Hex(0x1D2A3A);
constexpr int kTitle = 44, kBody = 32, kSmall = 24;

// Positions are relative to the parent, so the contents of a body follow it when it moves or
// scales.
engine::GameObject& Place(engine::GameObject& parent, std::string name, float x, float y) {
    engine::GameObject& o = parent.AddChild(std::move(name));
    o.transform().setLocalPosition({x, y, 0});
    return o;
}

Box& AddBox(engine::GameObject& o, float w, float h, Rgba color, float radius = 24) {
    Box& box = o.AddComponent<Box>();
    box.width = w;
    box.height = h;
    box.color = color;
    box.radius = radius;
    return box;
}

Label& AddLabel(engine::GameObject& o, std::string text, int size, Rgba color = kSlate) {
    Label& label = o.AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    return label;
}

engine::GameObject& Text(engine::GameObject& parent, std::string name, float x, float y,
                         std::string text, int size, Rgba color = kSlate) {
    engine::GameObject& o = Place(parent, std::move(name), x, y);
    AddLabel(o, std::move(text), size, color);
    return o;
}

// A rounded button with a centred white label (none when `text` is empty).
engine::GameObject& Button(engine::GameObject& parent, std::string name, float x, float y, float w,
                           float h, Rgba color, std::string text, int size = kBody) {
    engine::GameObject& o = Place(parent, std::move(name), x, y);
    AddBox(o, w, h, color);
    // The PressButton must sit on the named object itself, because the panels call GetComponent on
    // exactly the object their path leads to.
    o.AddComponent<PressButton>();
    if (!text.empty()) Text(o, "Text", 0, 0, std::move(text), size, kWhite);
    return o;
}

// Spans the whole 720 x 1280 canvas with square corners. It is a sibling of the content, not its
// parent, so a pop that scales the content leaves the backdrop at full size.
engine::GameObject& Backdrop(engine::GameObject& root, float alpha) {
    engine::GameObject& o = Place(root, "Backdrop", 0, 0);
    AddBox(o, 720, 1280, Hex(0x000000, alpha), 0);
    return o;
}

// The close button of a pop-up of size w x h: at its top right corner.
void CloseButton(engine::GameObject& body, float w, float h) {
    // Keeps the button's edge 8 units inside the panel: with w = 620 the centre is at 254 and, at
    // 96 wide, the right edge is at 302 of 310.
    Button(body, "CloseBtn", w / 2 - 56, h / 2 - 56, 96, 96, kGrey, "X", kBody);
}

// Builds a row that SettingPanel reaches as "<row>/Switch" and "<row>/Switch/Knob". A radius of
// half the height makes the 96-high track a pill and the 88 knob a circle, with 4 units of track
// above and below it.
void Switch(engine::GameObject& body, std::string row, float y, std::string caption) {
    engine::GameObject& r = Place(body, std::move(row), 0, y);
    Text(r, "Caption", -150, 0, std::move(caption), kBody);
    engine::GameObject& sw = Place(r, "Switch", 130, 0);
    AddBox(sw, 200, 96, kBlue, 48);
    sw.AddComponent<PressButton>();
    Text(sw, "Off", -50, 0, "关", kSmall, kWhite);
    Text(sw, "On", 50, 0, "开", kSmall, kWhite);
    // The knob starts at the on position; SettingPanel slides it to the stored state on each
    // opening.
    engine::GameObject& knob = Place(sw, "Knob", SettingPanel::kKnobOnX, 0);
    AddBox(knob, 88, 88, kWhite, 44);
}

// The content object is named "Root" here, while the other pop-ups call theirs "Body";
// SettingPanel's paths and its pop animation depend on that name.
void BuildSettingPanel(engine::GameObject& root) {
    root.SetActive(false);  // opened by OnEnter
    Backdrop(root, 0.7f);
    constexpr float w = 620, h = 640;
    engine::GameObject& body = Place(root, "Root", 0, 0);
    AddBox(body, w, h, kPanelColor);
    Text(body, "Title", 0, h / 2 - 70, "设置", kTitle);
    CloseButton(body, w, h);
    Switch(body, "SoundRow", 120, "音效");
    Switch(body, "MusicRow", -20, "音乐");
    engine::GameObject& links = Place(body, "Links", 0, -200);
    // At 260 wide and 145 off centre the two buttons span -275..-15 and 15..275, which leaves a
    // gap of 30.
    Button(links, "UserAgreement", -145, 0, 260, 96, kBlue, "用户协议");
    Button(links, "PrivacyPolicy", 145, 0, 260, 96, kBlue, "隐私政策");
    root.AddComponent<SettingPanel>();
}

// Unlike the settings and rating panels, this root is not deactivated here.
void BuildNamePanel(engine::GameObject& root) {
    Backdrop(root, 0.7f);
    constexpr float w = 620, h = 560;
    engine::GameObject& body = Place(root, "Body", 0, 0);
    AddBox(body, w, h, kPanelColor);
    Text(body, "Title", 0, h / 2 - 70, "修改名字", kTitle);
    Text(body, "Hint", 0, 110, "请输入你的名字（最多10个字）", kSmall);
    engine::GameObject& field = Place(body, "Input", 0, 10);
    AddBox(field, 520, 96, kWhite, 16);
    TextField& input = field.AddComponent<TextField>();
    // Has to agree with the number in the hint above. NamePanel::Submit reads this limit again to
    // refuse longer texts.
    input.characterLimit = 10;
    Text(field, "Text", 0, 0, "", kBody);
    // The outer edges of the two buttons, -260 and 260, line up with those of the 520-wide field.
    Button(body, "Random", -135, -160, 250, 96, kBlue, "随机名字");
    Button(body, "Submit", 135, -160, 250, 96, kOrange, "确定");
    root.AddComponent<NamePanel>();
}

void BuildFirstStart(engine::GameObject& root) {
    // The consent screen covers the whole canvas so nothing behind it can be pressed.
    AddBox(root, 720, 1280, Hex(0x1D2A3A), 0);
    constexpr float w = 640, h = 760;
    engine::GameObject& body = Place(root, "Body", 0, 0);
    AddBox(body, w, h, kPanelColor);
    Text(body, "Title", 0, h / 2 - 70, "用户协议与隐私政策", kTitle);
    Text(body, "Line1", 0, 200, "欢迎来到 Zorvan 极速漂移！", kBody);
    Text(body, "Line2", 0, 130, "进入游戏前，请阅读并同意", kSmall);
    Text(body, "Line3", 0, 90, "《用户协议》和《隐私政策》。", kSmall);
    engine::GameObject& agree = Place(body, "Agree", 0, -60);
    engine::GameObject& box = Place(agree, "Box", -250, 0);
    AddBox(box, 96, 96, kWhite, 12);
    box.AddComponent<PressButton>();
    box.AddComponent<CheckBox>();
    Text(box, "Tick", 0, 0, "", kBody);
    Text(agree, "Caption", 40, 40, "我已阅读并同意", kSmall);
    // These two are 72 high with small text so that they fit under the caption beside the check
    // box; they span -140..60 and 80..280, inside the 640-wide body.
    Button(agree, "UserAgreement", -40, -40, 200, 72, kBlue, "用户协议", kSmall);
    Button(agree, "PrivacyPolicy", 180, -40, 200, 72, kBlue, "隐私政策", kSmall);
    Button(body, "Enter", 0, -h / 2 + 90, 400, 110, kOrange, "进入游戏", kTitle);
    root.AddComponent<FirstStart>();
}

void BuildRatePanel(engine::GameObject& root) {
    // Starts hidden, the state to which RatePanel::OnExit returns it.
    root.SetActive(false);
    Backdrop(root, 0.7f);
    constexpr float w = 600, h = 480;
    engine::GameObject& body = Place(root, "Body", 0, 0);
    AddBox(body, w, h, kPanelColor);
    Text(body, "Title", 0, h / 2 - 70, "给个好评吧", kTitle);
    Text(body, "Line", 0, 40, "喜欢这款游戏吗？给我们打个分吧！", kSmall);
    CloseButton(body, w, h);
    // Measured from the bottom edge: with h = 480 the centre is at -150 and the button ends at
    // -205, 35 above the edge.
    Button(body, "Rate", 0, -h / 2 + 90, 360, 110, kOrange, "去评价", kTitle);
    root.AddComponent<RatePanel>();
}

void BuildTipText(engine::GameObject& root) {
    root.SetActive(false);  // ShowText activates each copy
    root.transform().setLocalPosition({0, -100, 0});
    // The radius is half the height, which gives the toast round ends.
    AddBox(root, 560, 80, Hex(0x000000, 0.7f), 40);
    Text(root, "Text", 0, 0, "", kBody, kWhite);
}

// Visits an object before its children and the children in order, so a title comes before the
// texts built after it. Empty labels, such as the unticked check box's, are skipped. The active
// state is not tested here.
void CollectTexts(engine::GameObject& o, std::vector<std::string>& out) {
    if (auto* label = o.GetComponent<Label>(); label && !label->text.empty())
        out.push_back(label->text);
    for (engine::Transform* child : o.transform().children())
        CollectTexts(child->gameObject(), out);
}

}  // namespace

void RegisterPanelTemplates() {
    engine::Templates::Register("UI/SettingPanel", BuildSettingPanel);
    engine::Templates::Register("UI/NamePanel", BuildNamePanel);
    engine::Templates::Register("UI/FirstStart", BuildFirstStart);
    engine::Templates::Register("UI/RatePanel", BuildRatePanel);
    engine::Templates::Register("UI/TipText", BuildTipText);
}

engine::GameObject& BuildCanvas(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddChild("Panel");
    engine::GameObject& tips = canvas.AddChild("Tips");
    tips.AddComponent<TipManager>();
    return canvas;
}

// The label on `root` itself counts too, and comes first.
std::vector<std::string> TextsBelow(engine::GameObject& root) {
    std::vector<std::string> out;
    CollectTexts(root, out);
    return out;
}

}  // namespace game
