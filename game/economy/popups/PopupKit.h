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
class ScrollRect;
class Text;
}  // namespace engine

// The parts of the merge grid's pop-ups beyond the shared kit (game/core/ui/UiKit.h, which holds
// the root, backdrop, card and close button): the closable card, the ad and diamond buttons,
// car and currency pictures, reward lines, lists and the pop-up's own counters.
namespace game::popup_kit {

// Secondary text on a card: hints, descriptions, progress counts.
inline const engine::Color kMuted = engine::Color::FromHex(0x5A6B80);
// The ground of a pop-up's counter pill.
inline const engine::Color kCounterGround{0.11f, 0.16f, 0.23f, 0.7f};

// A pop-up over a backdrop of alpha 0.7: its card "Body" with the title and the close button.
engine::GameObject& ClosableCard(engine::GameObject& root, engine::Vector2 size,
                                 std::string_view title, engine::Ref<engine::Button>& closeBtn);
// The pop-up button of the kit with a body-size caption.
engine::Button& Button(engine::GameObject& parent, std::string name, engine::Vector2 size,
                       engine::Vector2 at, engine::Color color, std::string_view caption);
// A green ad button: a play triangle before its caption.
engine::Button& AdButton(engine::GameObject& parent, std::string name, engine::Vector2 size,
                         engine::Vector2 at, std::string_view caption);
// An orange button with a diamond and the price before the caption.
engine::Button& DiamondButton(engine::GameObject& parent, std::string name, engine::Vector2 size,
                              engine::Vector2 at, int price, std::string_view caption);
// The pop-up's bottom pair on a card of `cardSize`: pay with diamonds at the left, watch an ad
// at the right.
struct PayOrAd {
    engine::Button* pay = nullptr;
    engine::Button* ad = nullptr;
};
PayOrAd PayOrAdButtons(engine::GameObject& card, engine::Vector2 cardSize, std::string payName,
                       int price, std::string_view payCaption, std::string adName,
                       std::string_view adCaption);
// A reward line: a rounded strip with an icon at its left and the amount text ("Amount") as
// its first child.
engine::GameObject& RewardLine(engine::GameObject& parent, std::string name, std::string_view icon,
                               engine::Vector2 at);
// The pop-up's own counters in a row `y` above the canvas centre (over its card): coins (when
// asked for), diamonds and the currency, with their texts. `root` gets the row's CounterStrip,
// which shows it only while no pop-up with a row lies in front and keeps its figures live.
struct CounterTexts {
    engine::Text* coin = nullptr;
    engine::Text* diamond = nullptr;
    engine::Text* currency = nullptr;
};
CounterTexts Counters(engine::GameObject& root, bool withCoins, float y);
// Puts a pop-up's main button beside its second button, or in the middle when that is hidden.
void PlaceMainButton(engine::Button& main, const engine::GameObject* second);

// A vertical scrolling list of `size` at `at`: a masked viewport named `name` and its column
// "Content" (returned in `content`), which grows with its rows.
engine::ScrollRect& ScrollList(engine::GameObject& parent, std::string name, engine::Vector2 size,
                               engine::Vector2 at, engine::Ref<engine::GameObject>& content);
// Makes `root` a list row of `size` on a framed white ground that lets presses through to the
// list.
void ListRow(engine::GameObject& root, engine::Vector2 size);

// Makes a pop-up button take presses, in `color`, or not, in the disabled grey.
void SetPressable(engine::Button& button, bool on, engine::Color color);
// Gives a pop-up button another colour, its lower edge darker as always.
void Recolour(engine::Button& button, engine::Color color);

}  // namespace game::popup_kit
