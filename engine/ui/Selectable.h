#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// The base of widgets the player presses. A widget takes presses while it is interactable and
// every canvas group above allows interaction; its target graphic shows the pressed and disabled
// states by a tint (the graphic's own colour is left alone).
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

    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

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
