#include "game/economy/SlotLayout.h"

namespace game::slot_layout {

namespace {
constexpr float kStep = 200.0f;
constexpr float kRowStep = 190.0f;
}  // namespace

engine::Vector2 Position(int index, int count) {
    if (count <= 4) {
        // Two rows of two filled from the top left; a short grid leaves the bottom right free.
        const int row = index / 2, column = index % 2;
        return {-100.0f + kStep * static_cast<float>(column), 95.0f - kRowStep * row};
    }
    const int rows = (count + 2) / 3;
    const int row = index / 3, column = index % 3;
    const int inRow = row == rows - 1 ? count - row * 3 : 3;
    const float top = rows == 2 ? 95.0f : 285.0f;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * kStep;
    return {x, top - kRowStep * static_cast<float>(row)};
}

}  // namespace game::slot_layout
