/*
 * Places children one after another along an axis: it sums their sizes, optionally resizes its own
 * rectangle to fit, then walks a cursor over them. The resize comes before the rectangle is read,
 * so alignment works with the new size. The children's size deltas are read but not written.
 */
#include "engine/ui/LinearLayout.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LinearLayout::ApplyLayout() {
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> children = LaidOutChildren();
    bool vertical = axis_ == Axis::Vertical;
    int along = vertical ? 1 : 0, across = 1 - along;
    // Children keep their sizes: top-left anchors make those independent of this rectangle.
    float total = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->setAnchors({0, 1}, {0, 1});
        total += children[i]->sizeDelta()[along] + (i ? spacing_ : 0);
    }
    float padAlongStart = vertical ? padding_.top : padding_.left;
    float padAlongEnd = vertical ? padding_.bottom : padding_.right;
    if (fit_) {
        Vector2 size = self->sizeDelta();
        RectTransform* parent = self->parentRect();
        float span =
            parent ? (self->anchorMax() - self->anchorMin())[along] * parent->size()[along] : 0.0f;
        // Takes off what the anchors already contribute: 300 of children, 10 of padding at each
        // end and a 200 span give 120, which rect() turns back into 320.
        size[along] = total + padAlongStart + padAlongEnd - span;
        self->setSizeDelta(size);
    }
    Rect r = self->rect();
    Vector2 inner(r.width - padding_.left - padding_.right,
                  r.height - padding_.top - padding_.bottom);
    int a = static_cast<int>(alignment_);
    // Relies on three anchors per row, top row first: value 5 gives (1, 0.5).
    Vector2 align((a % 3) * 0.5f, (a / 3) * 0.5f);  // x from the left, y from the top

    // Offsets from the top-left corner, x right and y down.
    float cursor = padAlongStart + (inner[along] - total) * align[along];
    for (RectTransform* child : children) {
        Vector2 size = child->sizeDelta();
        Vector2 offset;
        offset[along] = cursor;
        offset[across] = (vertical ? padding_.left : padding_.top) +
                         (inner[across] - size[across]) * align[across];
        Vector2 pivot = child->pivot();
        // A 100 by 40 child at offset (10, 20) with a centred pivot goes to (60, -40), since
        // anchored positions grow upwards.
        child->setAnchoredPosition(
            {offset.x + size.x * pivot.x, -(offset.y + size.y * (1 - pivot.y))});
        cursor += size[along] + spacing_;
    }
}

}  // namespace engine
