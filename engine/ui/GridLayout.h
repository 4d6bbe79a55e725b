#pragma once

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

// Places the active children of its object in a grid of equal cells, row by row (or column by
// column) from a start corner, the block aligned inside the padded rectangle. Each child gets
// the cell's size and top-left anchors.
class GridLayout : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 s) {
        cellSize_ = s;
        SetLayoutDirty();
    }
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 s) {
        spacing_ = s;
        SetLayoutDirty();
    }
    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& p) {
        padding_ = p;
        SetLayoutDirty();
    }
    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner c) {
        startCorner_ = c;
        SetLayoutDirty();
    }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis a) {
        startAxis_ = a;
        SetLayoutDirty();
    }
    TextAnchor childAlignment() const { return alignment_; }
    void setChildAlignment(TextAnchor a) {
        alignment_ = a;
        SetLayoutDirty();
    }
    void setConstraint(Constraint c, int count = 1) {
        constraint_ = c;
        count_ = count < 1 ? 1 : count;
        SetLayoutDirty();
    }
    // Grows or shrinks the object's own height (width, for a vertical start axis) to hold every
    // row, as a scroll view's content needs.
    void setFitContent(bool on) {
        fit_ = on;
        SetLayoutDirty();
    }

    void ApplyLayout() override;

  private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Padding padding_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int count_ = 1;
    bool fit_ = false;
};

}  // namespace engine
