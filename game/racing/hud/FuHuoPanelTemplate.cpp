// The revive package's drawn template: a card over the backdrop with the package's title, its
// free revives and diamonds, the price on the buy button, the close button, and a note that
// shows where ads are on.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/racing/hud/FuHuoPanel.h"
#include "game/racing/hud/RacePanelTemplates.h"

namespace game::race_panels {

using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

void BuildFuHuoPanel(GameObject& root) {
    FuHuoPanel& panel = root.AddComponent<FuHuoPanel>();
    const Vector2 size{620, 640};
    GameObject& card = pop::ClosableCard(root, size, FuHuoPanel::kProduct, panel.closeBtn);
    panel.panelRoot = &card;

    engine::Image& revives =
        kit::Rounded(card, "Revives", {440, 96}, {0, 120}, engine::Color::FromHex(0x2EC4B6), 48);
    revives.setRaycastTarget(false);
    kit::Label(revives.gameObject(), "Text", "免费复活 x10", kCounterSize, {420, 86}, {0, 2},
               kWhite);
    GameObject& diamonds = pop::RewardLine(card, "Diamonds", "UIArt/Diamond", {0, 0});
    if (diamonds.transform().childCount() > 0) {
        if (auto* amount =
                diamonds.transform().GetChild(0)->gameObject().GetComponent<engine::Text>())
            amount->setText("x30");
    }
    engine::Text& note =
        kit::Label(card, "Ads", "复活时无需观看视频", kSmallSize, {520, 44}, {0, -90}, kSlate);
    panel.ads = &note.gameObject();
    note.gameObject().SetActive(false);
    panel.buyBtn =
        &pop::Button(card, "BuyBtn", {320, 112}, {0, -size.y / 2 + 100}, kOrange, "¥10 购买");
}

}  // namespace game::race_panels
