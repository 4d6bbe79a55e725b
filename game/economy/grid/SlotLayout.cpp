/*
 * Turns a cell's index and the grid's cell count into a position by plain arithmetic, keeping no
 * state between calls. Bounds walks Position over each index to get the covered rectangle, and
 * FitScale turns such a rectangle into a scale. Lower rows have smaller y values.
 */
#include "game/economy/grid/SlotLayout.h"

#include <algorithm>

namespace game::slot_layout {

namespace {
constexpr float kStep = 200.0f;
constexpr float kRowStep = 190.0f;
constexpr float kWideStep = 263.6f;
constexpr float kWideRows[] = {203.3f, -16.2f, -235.7f};
}  // namespace

engine::Vector2 Position(int index, int count) {
    if (count <= 4) {
        // Two rows of two filled from the top left; a short grid leaves the bottom right free.
        const int row = index / 2, column = index % 2;
        return {-100.0f + kStep * static_cast<float>(column), 95.0f - kRowStep * row};
    }
    // Rounds up: 7 cells give 3 rows, the last holds 7 - 6 = 1 cell, and that cell lands at x = (0
    // - 0) * 200 = 0.
    const int rows = (count + 2) / 3;
    const int row = index / 3, column = index % 3;
    const int inRow = row == rows - 1 ? count - row * 3 : 3;
    const float top = rows == 2 ? 95.0f : 285.0f;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * kStep;
    return {x, top - kRowStep * static_cast<float>(row)};
}

engine::Vector2 WidePosition(int index, int count) {
    const int perRow = count <= 6 ? 2 : count <= 9 ? 3 : 4;
    // The clamp keeps the row inside the three entries of kWideRows.
    const int row = std::min(index / perRow, 2), column = index - row * perRow;
    const int lastRow = (count - 1) / perRow;
    // Up to four cells the rows fill from the left, as in the later layout.
    const int inRow = row == lastRow && count >= 5 ? count - row * perRow : perRow;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * kWideStep;
    return {x, kWideRows[row]};
}

engine::Rect Bounds(int count, engine::Vector2 cell) {
    if (count <= 0) return {};
    engine::Vector2 lo = Position(0, count), hi = lo;
    for (int i = 1; i < count; ++i) {
        const engine::Vector2 p = Position(i, count);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Positions are cell centres, so the rectangle grows by half a cell on each side.
    return {lo.x - cell.x / 2, lo.y - cell.y / 2, hi.x - lo.x + cell.x, hi.y - lo.y + cell.y};
}

float FitScale(const engine::Rect& bounds, float padding, engine::Vector2 area) {
    const float w = bounds.width + 2 * padding, h = bounds.height + 2 * padding;
    // The negated tests also catch NaN, and they keep zero out of the divisions below.
    if (!(w > 0) || !(h > 0) || !(area.x > 0) || !(area.y > 0)) return 1;
    return std::min({1.0f, area.x / w, area.y / h});
}

}  // namespace game::slot_layout
