/*
 * Builds UI objects in layers: AddRect makes the child and its RectTransform, AddImage and AddText
 * put their component on that child, and AddButton adds to an image's object. Each returns a
 * reference to what it added, for further setup.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

GameObject& AddRect(GameObject& parent, std::string name, Vector2 size, Vector2 pos) {
    GameObject& o = parent.AddChild(std::move(name));
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return o;
}

Image& AddImage(GameObject& parent, std::string name, Vector2 size, Vector2 pos, Color color) {
    Image& image = AddRect(parent, std::move(name), size, pos).AddComponent<Image>();
    image.setColor(color);
    return image;
}

Text& AddText(GameObject& parent, std::string name, std::string_view text, int fontSize,
              Vector2 size, Vector2 pos) {
    Text& t = AddRect(parent, std::move(name), size, pos).AddComponent<Text>();
    t.setText(text);
    t.setFontSize(fontSize);
    return t;
}

Button& AddButton(GameObject& parent, std::string name, Vector2 size, Vector2 pos, Color color) {
    Image& image = AddImage(parent, std::move(name), size, pos, color);
    // Button and Image share one object, so the image is still reachable through the returned
    // button's gameObject.
    return image.gameObject().AddComponent<Button>();
}

}  // namespace engine::ui
