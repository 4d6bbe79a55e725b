/*
 * Builds the rating and gift-code dialogs and wires them into a scene. Registration makes the two
 * builders available by path; placement instantiates both under the canvas, hides them, and
 * creates one owner object whose components receive the panels. The child names are the link
 * between layout and behaviour, because buttons and fields are looked up by name afterwards.
 */
#include "game/economy/rating/RateAndRedeemPanels.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/economy/rating/RatingPrompt.h"
#include "game/economy/rating/RedeemPanel.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace look;

constexpr const char* kCommitPath = "UI/CommitPanel";
constexpr const char* kRedeemPath = "UI/RedeemPanel";

void BuildCommitPanel(GameObject& root) {
    kit::PanelRoot(root);
    const Vector2 size{600, 500};
    // This reference ends with the builder. RatingPrompt::Awake finds the buttons by the paths
    // Body/CloseBtn and Body/Rate, so those names must stay.
    engine::Ref<engine::Button> close;
    GameObject& body = popup_kit::ClosableCard(root, size, "给个好评", close);
    kit::Label(body, "Line", "喜欢这款游戏吗？", kBodySize, {540, 60}, {0, 70}, kSlate);
    kit::Label(body, "Reward", "去商店给个好评，奖励5钻石", kSmallSize, {540, 50}, {0, 10}, kSlate);
    kit::Picture(body, "Diamond", "UIArt/Diamond", {56, 56}, {0, -60});
    // On a card 500 high the centre is at -250 + 90 = -160, so the button, 110 high, ends 35 above
    // the lower edge.
    kit::LayeredButton(body, "Rate", {360, 110}, {0, -size.y / 2 + 90}, kOrange, "去评价",
                       kTitleSize);
}

void BuildRedeemPanel(GameObject& root) {
    kit::PanelRoot(root);
    const Vector2 size{620, 520};
    engine::Ref<engine::Button> close;
    GameObject& body = popup_kit::ClosableCard(root, size, "礼包码", close);
    kit::Label(body, "Hint", "输入礼包码领取奖励", kSmallSize, {560, 50}, {0, 110}, kSlate);
    GameObject& field =
        kit::Rounded(body, "Input", {520, 96}, {0, 20}, kWhite, 16, true).gameObject();
    auto& input = field.AddComponent<engine::InputField>();
    input.setCharacterLimit(20);
    // The typed text and the placeholder use the same box, so the input appears exactly where the
    // hint stood.
    input.setTextComponent(&kit::Label(field, "Text", "", kBodySize, {480, 80}, {0, 0}, kSlate));
    input.setPlaceholder(
        &kit::Label(field, "Placeholder", "请输入礼包码", kBodySize, {480, 80}, {0, 0}, kGrey));
    kit::LayeredButton(body, "Redeem", {300, 110}, {0, -size.y / 2 + 90}, kOrange, "兑换",
                       kTitleSize);
}

GameObject* Place(engine::Scene& scene, const char* path, GameObject& parent) {
    GameObject* panel = engine::Instantiate(scene, path, &parent.transform(), false);
    if (panel) panel->SetActive(false);
    return panel;
}

}  // namespace

void RegisterRateAndRedeemTemplates() {
    // The rating path alone is tested, because both templates are registered here together.
    if (engine::Templates::Has(kCommitPath)) return;
    engine::Templates::Register(kCommitPath, BuildCommitPanel);
    engine::Templates::Register(kRedeemPath, BuildRedeemPanel);
}

bool PlaceRateAndRedeem(engine::Scene& scene) {
    RegisterRateAndRedeemTemplates();
    GameObject* panels = scene.Find("Canvas/Panel");
    if (!panels) {
        engine::Log::Error("The rating and gift-code panels need the canvas");
        return false;
    }
    GameObject* commit = Place(scene, kCommitPath, *panels);
    GameObject* redeem = Place(scene, kRedeemPath, *panels);
    // The owner is created only with both panels at hand, since the steps below look inside them.
    if (!commit || !redeem) return false;
    // Switched on once the scene values are in place: the creation steps bind the buttons.
    GameObject& owner = scene.CreateObject("RateAndRedeem");
    // RatingPrompt::Awake binds no button while commitPanel is empty, and nothing there tries
    // again later.
    owner.SetActive(false);
    RatingPrompt& rating = owner.AddComponent<RatingPrompt>();
    rating.commitPanel = commit;
    rating.commitBg = &commit->transform().Find("Body")->gameObject();
    RedeemPanel& gift = owner.AddComponent<RedeemPanel>();
    gift.redeemPanel = redeem;
    // The layout must keep the child names Body and Input, which these lookups rely on.
    GameObject& body = redeem->transform().Find("Body")->gameObject();
    gift.redeemBg = &body;
    gift.redeemInput =
        body.transform().Find("Input")->gameObject().GetComponent<engine::InputField>();
    owner.SetActive(true);
    return true;
}

}  // namespace game
