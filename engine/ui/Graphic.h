#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/VisibleChanges.h"

namespace engine {

class RectTransform;

// Something the canvas draws in its object's rectangle, and the only thing the pointer can hit.
class Graphic : public Component {
  public:
    const Color& color() const { return color_; }
    void setColor(const Color& c) { VisibleChanges::Assign(color_, c); }
    void setAlpha(float a) { VisibleChanges::Assign(color_.a, a); }
    // Whether the pointer stops here; off lets it fall through to what lies below.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // A multiplier that widgets use for their press and disabled states; `color` stays as set.
    const Color& tint() const { return tint_; }
    void setTint(const Color& c) { VisibleChanges::Assign(tint_, c); }

    // A widget on this object that takes it as its target shows its state on it at once.
    void OnEnable() override;

    // Colour times tint, with the alpha of the canvas groups above.
    Color RenderColor() const;
    RectTransform* rectTransform() const;

  private:
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

}  // namespace engine
