#pragma once

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::kit {

// The pieces every drawn panel template is made of, in the look of game/core/ui/LookPalette.h.
// Positions and sizes are canvas units relative to the parent's centre.

// A darker shade of a colour, for the lower edge of raised buttons.
engine::Color Darker(engine::Color c);

// A centred label that takes no pointer hits.
engine::Text& Label(engine::GameObject& parent, std::string name, std::string_view text, int size,
                    engine::Vector2 box, engine::Vector2 at, engine::Color color);

// A picture from the sprite library, aspect kept, taking no presses.
engine::Image& Picture(engine::GameObject& parent, std::string name, std::string_view sprite,
                       engine::Vector2 size, engine::Vector2 at);

// A pop-up's rounded rectangle ("UIArt/Rounded<radius>", or the framed one), sliced.
engine::Image& Rounded(engine::GameObject& parent, std::string name, engine::Vector2 size,
                       engine::Vector2 at, engine::Color color, int radius = 24,
                       bool framed = false);
// Gives `image` the main screen's sliced pill ("UIArt/Pill<radius>").
engine::Image& Sliced(engine::Image& image, int radius);
// Gives `image` the sliced pill with a darker lower edge ("UIArt/Raised<radius>").
engine::Image& Raised(engine::Image& image, int radius);

// A pop-up button: a rounded edge in the darker shade that takes the presses, its lighter
// "Face" on top and, unless `text` is empty, a centred white label "Text".
engine::Button& LayeredButton(engine::GameObject& parent, std::string name, engine::Vector2 size,
                              engine::Vector2 at, engine::Color color, std::string_view text,
                              int fontSize);
// Pop-up pieces shared by every panel template.
// Makes `root` a pop-up's root: stretched over the canvas and switched off until it opens.
engine::GameObject& PanelRoot(engine::GameObject& root);
// A pop-up's root with its component `Panel` on it. The root is off, so the panel wakes at its
// first opening, with the parts the template builds after this call in place.
template <class Panel>
Panel& PanelRoot(engine::GameObject& root) {
    return PanelRoot(root).AddComponent<Panel>();
}
// A stretched black layer at `alpha` over the whole canvas, whatever the window's aspect.
engine::Image& Backdrop(engine::GameObject& root, float alpha);
// A pale framed card of `size` centred on the root, with its title along the top.
engine::GameObject& Card(engine::GameObject& root, std::string name, engine::Vector2 size,
                         std::string_view title);
// A close button: a red disc with a darker lower edge and a white cross ("Icon"), 96 across.
engine::Button& CloseButtonAt(engine::GameObject& parent, std::string name, engine::Vector2 at);
// The close button "CloseBtn" at the top right of a card of `cardSize`.
engine::Button& CloseButton(engine::GameObject& card, engine::Vector2 cardSize);

// A main-screen button: one raised image that takes the presses.
engine::Button& RaisedButton(engine::GameObject& parent, std::string name, engine::Vector2 size,
                             engine::Color color, int radius = 24);

}  // namespace game::kit
