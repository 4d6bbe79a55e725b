#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The base of widgets the player presses. A widget takes presses while it is interactable and
// every canvas group above allows interaction; its target graphic shows the pressed and disabled
// states by a tint (the graphic's own colour is left alone). The tint follows every change of
// that state at once, not once a frame: its own interactable flag, colours, target and press,
// its enabling, a canvas group above that changes, joins or leaves, a graphic joining its
// object, and a new parent. While the widget is disabled or inactive its tint stays as it was
// and is brought up to date when it is enabled again.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color pressed{0.784f, 0.784f, 0.784f, 1};
        Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
    };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool IsInteractable() const;
    // The graphic that shows the states; by default the first graphic on the widget's object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c);
    bool pressed() const { return pressed_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // Re-tints the widget while it is active and enabled (what its state shows may have
    // changed); every such widget on `object` and below it.
    void RefreshTint();
    static void RefreshTintsBelow(GameObject& object);

  protected:
    void ApplyTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    ColorBlock colors_;
};

}  // namespace engine
