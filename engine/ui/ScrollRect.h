#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// Moves a content rectangle inside a viewport by dragging, horizontally and/or vertically. After
// a release the content glides on (inertia) and slows down; an elastic strip springs back
// inside its bounds, a clamped one never leaves them. Runs on unscaled time. Moving the content
// from outside (a snap tween) stops the glide. The mouse wheel moves the content a step a notch
// (wheel up shows what lies above, or on a strip that only moves sideways what lies to the
// left), stopping at the ends of the content unless the movement is unrestricted.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    // A notch of the wheel: about half a list row on the 720 x 1280 reference canvas.
    static constexpr float kDefaultScrollStep = 80;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* r) { content_ = Ref<RectTransform>(r); }
    // The visible area; this object's rectangle when not set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* r) { viewport_ = Ref<RectTransform>(r); }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // The share of velocity kept after one second.
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float r) { deceleration_ = r; }

    // How far one notch of the wheel moves the content, in its parent's units.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float units) { scrollSensitivity_ = units; }

    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }
    // 0 at the left or bottom end of the content, 1 at the right or top end.
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 n);
    UiEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Rect view, content;
    };
    bool ComputeBounds(Bounds& b);
    // How far the content must move (in its parent's units) to sit inside the view after it
    // moves by `delta`.
    Vector2 Offset(const Bounds& b, Vector2 delta) const;
    bool PointerInContentSpace(Vector2 screen, Vector2& local) const;
    void SetContentPosition(Vector2 p);

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float scrollSensitivity_ = kDefaultScrollStep;
    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStart_{0, 0}, contentStart_{0, 0}, prevPosition_{0, 0}, lastSet_{0, 0};
    bool haveLast_ = false;
    UiEvent<Vector2> onValueChanged_;
};

}  // namespace engine
