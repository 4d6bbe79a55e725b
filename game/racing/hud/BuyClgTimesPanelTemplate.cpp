// The challenge-ticket pop-up's drawn template: the dimming backdrop, a card with the ticket
// line, the diamond and ad buttons and the close button.
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/LookPalette.h"
#include "game/core/ui/UiKit.h"
#include "game/economy/popups/PopupKit.h"
#include "game/racing/hud/BuyClgTimesPanel.h"
#include "game/racing/hud/RacePanelTemplates.h"

namespace game::race_panels {

using engine::GameObject;
using engine::Vector2;
using namespace look;
namespace pop = popup_kit;

// The panel component is added first and its references are filled in as the parts are made;
// BuyClgTimesPanel::Bind later hangs the animation and the click handlers on them.
void BuildBuyClgTimesPanel(GameObject& root) {
    BuyClgTimesPanel& panel = root.AddComponent<BuyClgTimesPanel>();
    engine::Image& backdrop = kit::Backdrop(root, 0);
    panel.recttransImg = &backdrop;
    const Vector2 size{620, 560};
    GameObject& card = kit::Card(root, "Body", size, "挑战次数不足");
    panel.panel = &card;
    panel.closeBtn = &kit::CloseButton(card, size);

    kit::Label(card, "Text", "获得 1 次无尽挑战机会", kBodySize, {520, 60}, {0, 90}, kSlate);
    engine::Image& price = kit::Rounded(card, "Price", {300, 84}, {0, -10},
                                        engine::Color::FromHex(0x1D2A3A, 0.08f), 42);
    // The price is only a display, so it must not catch touches.
    price.setRaycastTarget(false);
    kit::Picture(price.gameObject(), "Diamond", "UIArt/Diamond", {52, 52}, {-80, 2});
    // Fixed text: a change to BuyClgTimesPanel::kPrice has to be made here too.
    kit::Label(price.gameObject(), "Amount", "10", kCounterSize, {160, 70}, {30, 2}, kSlate);

    // Measured from the card's centre: -560 / 2 + 100 = -180, which puts the button centres 100
    // above the bottom edge. At 260 wide and 140 to either side, the buttons leave a gap of 20
    // between them.
    const float buttons = -size.y / 2 + 100;
    panel.buyBtn = &pop::Button(card, "BuyBtn", {260, 112}, {-140, buttons}, kOrange, "购买");
    panel.freeBtn = &pop::AdButton(card, "FreeBtn", {260, 112}, {140, buttons}, "免费领取");
}

}  // namespace game::race_panels
