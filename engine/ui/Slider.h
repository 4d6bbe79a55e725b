#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along the widget. The
// fill rectangle is stretched to the value and the handle placed at it (by their anchors).
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    void setFillRect(RectTransform* r);
    void setHandleRect(RectTransform* r);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& e);
    bool vertical() const {
        return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
