/*
 * Lays out children in one pass: it settles the column and row counts, measures the block of cells
 * they make, optionally resizes the object to that block, then places each child. The counts must
 * come first, since the fitted size, the alignment offsets and the index arithmetic all derive
 * from them. An object without a RectTransform is left alone.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayout::ApplyLayout() {
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> children = LaidOutChildren();
    int n = static_cast<int>(children.size());
    Vector2 step = cellSize_ + spacing_;

    // Cells along each axis.
    int cols = 1, rows = 1;
    Rect r = self->rect();
    float innerW = r.width - padding_.left - padding_.right;
    float innerH = r.height - padding_.top - padding_.bottom;
    if (constraint_ == Constraint::FixedColumnCount) {
        cols = count_;
        // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. The setter keeps
        // the count at 1 or more, so the divisor is not zero.
        rows = std::max(1, (n + cols - 1) / cols);
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = count_;
        cols = std::max(1, (n + rows - 1) / rows);
    } else if (startAxis_ == Axis::Horizontal) {
        // The last cell has no spacing after it, so one spacing is added before dividing: width
        // 320, cells 100, spacing 10 give 330 / 110 = 3. The small extra keeps rounding from
        // losing a column that just fits.
        cols = std::max(1, static_cast<int>(std::floor((innerW + spacing_.x + 0.001f) / step.x)));
        rows = std::max(1, (n + cols - 1) / cols);
    } else {
        rows = std::max(1, static_cast<int>(std::floor((innerH + spacing_.y + 0.001f) / step.y)));
        cols = std::max(1, (n + rows - 1) / rows);
    }
    // A partly filled single line counts only its children, so alignment centres what is there.
    // With no children this stays 1.
    int usedCols = startAxis_ == Axis::Horizontal ? std::clamp(n, 1, cols) : cols;
    int usedRows = startAxis_ == Axis::Vertical ? std::clamp(n, 1, rows) : rows;
    Vector2 block(usedCols * cellSize_.x + (usedCols - 1) * spacing_.x,
                  usedRows * cellSize_.y + (usedRows - 1) * spacing_.y);

    if (fit_) {
        Vector2 size = self->sizeDelta();
        RectTransform* parent = self->parentRect();
        Vector2 span =
            parent ? (self->anchorMax() - self->anchorMin()) * parent->size() : Vector2(0, 0);
        if (startAxis_ == Axis::Horizontal) {
            // The size delta is the size beyond the anchors' span, so the span is taken off.
            size.y = block.y + padding_.top + padding_.bottom - span.y;
        } else {
            size.x = block.x + padding_.left + padding_.right - span.x;
        }
        self->setSizeDelta(size);
        // Read again because the alignment below needs the resized rectangle.
        r = self->rect();
        innerW = r.width - padding_.left - padding_.right;
        innerH = r.height - padding_.top - padding_.bottom;
    }

    int a = static_cast<int>(alignment_);
    // Three columns by three rows: value 5 gives alignX 1 and alignY 0.5.
    float alignX = (a % 3) * 0.5f, alignY = (a / 3) * 0.5f;
    // Offsets from the top-left corner of the rectangle, x right and y down.
    float startX = padding_.left + (innerW - block.x) * alignX;
    float startY = padding_.top + (innerH - block.y) * alignY;
    bool right = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    bool lower = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int cx, cy;
        if (startAxis_ == Axis::Horizontal) {
            cx = i % usedCols;
            cy = i / usedCols;
        } else {
            cx = i / usedRows;
            cy = i % usedRows;
        }
        if (right) cx = usedCols - 1 - cx;
        if (lower) cy = usedRows - 1 - cy;
        RectTransform* child = children[i];
        child->setAnchors({0, 1}, {0, 1});
        child->setSizeDelta(cellSize_);
        Vector2 pivot = child->pivot();
        // Positions the pivot, not the corner, and flips y to point up: the first 100 by 100 cell,
        // unpadded with a centred pivot, lands at (50, -50).
        child->setAnchoredPosition({startX + cx * step.x + cellSize_.x * pivot.x,
                                    -(startY + cy * step.y + cellSize_.y * (1 - pivot.y))});
    }
}

}  // namespace engine
