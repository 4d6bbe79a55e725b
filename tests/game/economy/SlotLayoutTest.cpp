#include "game/economy/grid/SlotLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<engine::Vector2> Layout(int count) {
    std::vector<engine::Vector2> out;
    for (int i = 0; i < count; ++i)
        out.push_back(game::slot_layout::Position(i, count));
    return out;
}

}  // namespace

TEST(SlotLayout, RowsForEachGridSize) {
    using V = engine::Vector2;
    struct Case {
        int count;
        std::vector<V> expected;
    };
    const Case cases[] = {
        {1, {{-100, 95}}},
        {3, {{-100, 95}, {100, 95}, {-100, -95}}},
        {4, {{-100, 95}, {100, 95}, {-100, -95}, {100, -95}}},
        {5, {{-200, 95}, {0, 95}, {200, 95}, {-100, -95}, {100, -95}}},
        {6, {{-200, 95}, {0, 95}, {200, 95}, {-200, -95}, {0, -95}, {200, -95}}},
        {7, {{-200, 285}, {0, 285}, {200, 285}, {-200, 95}, {0, 95}, {200, 95}, {0, -95}}},
        {11,
         {{-200, 285},
          {0, 285},
          {200, 285},
          {-200, 95},
          {0, 95},
          {200, 95},
          {-200, -95},
          {0, -95},
          {200, -95},
          {-100, -285},
          {100, -285}}},
        {12,
         {{-200, 285},
          {0, 285},
          {200, 285},
          {-200, 95},
          {0, 95},
          {200, 95},
          {-200, -95},
          {0, -95},
          {200, -95},
          {-200, -285},
          {0, -285},
          {200, -285}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Layout(c.count), c.expected) << c.count << " slots";
    }
}
