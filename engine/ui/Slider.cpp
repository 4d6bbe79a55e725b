/*
 * Turns presses and drags into a clamped value and shows it through the anchors of a fill and a
 * handle. Pointer events go through FollowPointer, which finds a fraction from 0 to 1, then
 * through setNormalizedValue to Set, the one place that stores the value. Set updates the visuals
 * before it notifies, so listeners find both already in step.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    Set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::setValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of a division by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setNormalizedValue(float n) {
    Set(min_ + (max_ - min_) * n, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    fill_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    // NaN and infinities become the minimum; clamp alone would let NaN through.
    if (!std::isfinite(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fill_.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        if (reversed()) {
            // Reversed, the fill starts from the far end: at n = 0.25 it spans anchors 0.75 to 1.
            lo[axis] = 1 - n;
        } else {
            hi[axis] = n;
        }
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        lo[axis] = hi[axis] = reversed() ? 1 - n : n;
        handle->setAnchors(lo, hi);
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    // Measured along the area the fill or handle moves in, else the widget itself.
    RectTransform* area = nullptr;
    if (RectTransform* r = fill_.get()) area = r->parentRect();
    if (!area)
        if (RectTransform* r = handle_.get()) area = r->parentRect();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenToLocal(e.position, local)) return;
    Rect r = area->rect();
    int axis = vertical() ? 1 : 0;
    float span = r.size()[axis];
    if (span <= 0) return;
    // With an area from -100 to 100 and the pointer at 44, n is 144 / 200 = 0.72, which a
    // whole-number slider from 0 to 10 stores as 7.
    float n = std::clamp((local[axis] - r.min()[axis]) / span, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

}  // namespace engine
