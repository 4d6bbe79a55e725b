#pragma once

#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {

// Stacks the active children of its object in a row or a column at their own sizes, first child
// at the top (or left), with spacing and padding, aligned across by the child alignment.
class LinearLayout : public LayoutGroup {
  public:
    enum class Axis { Horizontal, Vertical };

    explicit LinearLayout(Axis axis = Axis::Vertical) : axis_(axis) {}
    Axis axis() const { return axis_; }
    void setAxis(Axis a) {
        axis_ = a;
        SetLayoutDirty();
    }
    float spacing() const { return spacing_; }
    void setSpacing(float s) {
        spacing_ = s;
        SetLayoutDirty();
    }
    const GridLayout::Padding& padding() const { return padding_; }
    void setPadding(const GridLayout::Padding& p) {
        padding_ = p;
        SetLayoutDirty();
    }
    TextAnchor childAlignment() const { return alignment_; }
    void setChildAlignment(TextAnchor a) {
        alignment_ = a;
        SetLayoutDirty();
    }
    // Grows or shrinks the object along its axis to hold every child (a list's content).
    void setFitContent(bool on) {
        fit_ = on;
        SetLayoutDirty();
    }

    void ApplyLayout() override;

  private:
    Axis axis_;
    float spacing_ = 0;
    GridLayout::Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool fit_ = false;
};

}  // namespace engine
