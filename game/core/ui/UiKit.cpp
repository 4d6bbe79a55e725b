/*
 * Builds the recurring pieces of the interface in code, each helper adding to or restyling an
 * object and returning a reference for further adjustment. The larger pieces are stacked from the
 * smaller ones: a layered button is a dark plate, a brighter face and a label. Faces, labels and
 * pictures have raycasts turned off, so that a press reaches the plate that carries the Button.
 */
#include "game/core/ui/UiKit.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ui/DrawnArt.h"
#include "game/core/ui/LookPalette.h"

namespace game::kit {

// Alpha is kept, so a translucent colour stays as translucent: a channel of 0.5 becomes 0.36.
engine::Color Darker(engine::Color c) {
    return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
}

engine::Text& Label(engine::GameObject& parent, std::string name, std::string_view text, int size,
                    engine::Vector2 box, engine::Vector2 at, engine::Color color) {
    engine::Text& t = engine::ui::AddText(parent, std::move(name), text, size, box, at);
    t.setAlignment(engine::TextAnchor::MiddleCenter);
    t.setColor(color);
    t.setRaycastTarget(false);
    return t;
}

engine::Image& Picture(engine::GameObject& parent, std::string name, std::string_view sprite,
                       engine::Vector2 size, engine::Vector2 at) {
    engine::Image& image = engine::ui::AddImage(parent, std::move(name), size, at);
    image.setSprite(engine::SpriteLibrary::Load(sprite));
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    return image;
}

// The raycast setting is left as the builder made it, because the plate may be what takes the
// press; callers that use one as decoration turn it off themselves.
engine::Image& Rounded(engine::GameObject& parent, std::string name, engine::Vector2 size,
                       engine::Vector2 at, engine::Color color, int radius, bool framed) {
    engine::Image& image = engine::ui::AddImage(parent, std::move(name), size, at, color);
    image.setSprite(framed ? FramedSprite(radius) : RoundedSprite(radius));
    image.setType(engine::Image::Type::Sliced);
    return image;
}

// Restyles an image that already exists, leaving its colour and size alone. Slicing keeps the
// rounded corners from stretching with the image.
engine::Image& Sliced(engine::Image& image, int radius) {
    image.setSprite(engine::SpriteLibrary::Load(PillPath(radius)));
    image.setType(engine::Image::Type::Sliced);
    return image;
}

engine::Image& Raised(engine::Image& image, int radius) {
    image.setSprite(engine::SpriteLibrary::Load(RaisedPath(radius)));
    image.setType(engine::Image::Type::Sliced);
    return image;
}

engine::Button& LayeredButton(engine::GameObject& parent, std::string name, engine::Vector2 size,
                              engine::Vector2 at, engine::Color color, std::string_view text,
                              int fontSize) {
    engine::Image& edge = Rounded(parent, std::move(name), size, at, Darker(color));
    engine::GameObject& o = edge.gameObject();
    // The face is 8 shorter than the plate and raised by 4. At a height of 100 it spans -42 to 50
    // against the plate's -50 to 50, so the tops meet and a dark strip of 8 shows below.
    Rounded(o, "Face", {size.x, size.y - 8}, {0, 4}, color).setRaycastTarget(false);
    // Raised with the face so that it sits in the face's middle; an empty text makes no label
    // object.
    if (!text.empty()) Label(o, "Text", text, fontSize, size, {0, 4}, look::kWhite);
    return o.AddComponent<engine::Button>();
}

engine::Button& RaisedButton(engine::GameObject& parent, std::string name, engine::Vector2 size,
                             engine::Color color, int radius) {
    engine::Button& b = engine::ui::AddButton(parent, std::move(name), size, {0, 0}, color);
    Raised(*b.gameObject().GetComponent<engine::Image>(), radius);
    return b;
}

// Leaves the root inactive, so the contents can be added without showing; opening the panel has to
// activate it.
engine::GameObject& PanelRoot(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>().SetStretch();
    root.SetActive(false);
    return root;
}

engine::Image& Backdrop(engine::GameObject& root, float alpha) {
    engine::Image& image = engine::ui::AddImage(root, "Backdrop", {720, 1280}, {0, 0},
                                                engine::Color::FromHex(0x000000, alpha));
    // Replaces the fixed 720 by 1280 with a rectangle that follows the parent's.
    image.rectTransform()->SetStretch();
    return image;
}

engine::GameObject& Card(engine::GameObject& root, std::string name, engine::Vector2 size,
                         std::string_view title) {
    engine::GameObject& card =
        Rounded(root, std::move(name), size, {0, 0}, look::kPale, 24, true).gameObject();
    // Centred 64 below the top edge, level with CloseButton. A card 600 wide gives a title box of
    // 380, which leaves 110 free on either side.
    Label(card, "Title", title, look::kTitleSize, {size.x - 220, 80}, {0, size.y / 2 - 64},
          look::kSlate);
    return card;
}

engine::Button& CloseButtonAt(engine::GameObject& parent, std::string name, engine::Vector2 at) {
    constexpr float kSize = 96, kEdge = 8;
    engine::Image& edge = Rounded(parent, std::move(name), {kSize, kSize}, at, Darker(look::kRed),
                                  static_cast<int>(kSize / 2));
    engine::GameObject& o = edge.gameObject();
    // Radius 48 makes the 96 square plate a circle; the face is 96 by 88 with radius 44, raised by
    // 4 to leave the dark strip of 8 below.
    Rounded(o, "Face", {kSize, kSize - kEdge}, {0, kEdge / 2}, look::kRed,
            static_cast<int>((kSize - kEdge) / 2))
        .setRaycastTarget(false);
    Picture(o, "Icon", PictogramPath("close"), {56, 56}, {0, kEdge / 2});
    return o.AddComponent<engine::Button>();
}

engine::Button& CloseButton(engine::GameObject& card, engine::Vector2 cardSize) {
    // On a 600 by 800 card this is (236, 336), which puts the 96 wide button 16 in from the top
    // and right edges.
    return CloseButtonAt(card, "CloseBtn", {cardSize.x / 2 - 64, cardSize.y / 2 - 64});
}

}  // namespace game::kit
