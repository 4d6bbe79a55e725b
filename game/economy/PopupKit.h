#pragma once

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/ui/UiKit.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The parts of the merge grid's pop-ups beyond the shared kit (game/core/ui/UiKit.h): the dark
// backdrop, the card with its title, the ad button, car and currency pictures, reward lines
// and the pop-up's own counters.
namespace game::popup_kit {

// The root, backdrop, card and close button of the shared kit.
using kit::Backdrop;
using kit::Card;
using kit::CloseButton;
using kit::PanelRoot;
// A pop-up over a backdrop of alpha 0.7: its card "Body" with the title and the close button.
engine::GameObject& ClosableCard(engine::GameObject& root, engine::Vector2 size,
                                 std::string_view title, engine::Ref<engine::Button>& closeBtn);
// The pop-up button of the kit with a body-size caption.
engine::Button& Button(engine::GameObject& parent, std::string name, engine::Vector2 size,
                       engine::Vector2 at, engine::Color color, std::string_view caption);
// A green ad button: a play triangle before its caption.
engine::Button& AdButton(engine::GameObject& parent, std::string name, engine::Vector2 size,
                         engine::Vector2 at, std::string_view caption);
// A picture from the sprite library, aspect kept, taking no presses.
engine::Image& Picture(engine::GameObject& parent, std::string name, std::string_view sprite,
                       engine::Vector2 size, engine::Vector2 at);
// A reward line: a rounded strip with an icon at its left and the amount text ("Amount") as
// its first child.
engine::GameObject& RewardLine(engine::GameObject& parent, std::string name, std::string_view icon,
                               engine::Vector2 at);
// The pop-up's own counters in a row `y` above the canvas centre (over its card): coins (when
// asked for), diamonds and the currency, with their texts.
struct CounterTexts {
    engine::Text* coin = nullptr;
    engine::Text* diamond = nullptr;
    engine::Text* currency = nullptr;
};
CounterTexts Counters(engine::GameObject& root, bool withCoins, float y);
// Puts a pop-up's main button beside its second button, or in the middle when that is hidden.
void PlaceMainButton(engine::Button& main, const engine::GameObject* second);

}  // namespace game::popup_kit
