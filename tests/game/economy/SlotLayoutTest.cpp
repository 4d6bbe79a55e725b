/*
 * Compares the cell positions from the two layout functions with tables of coordinates written out
 * by hand. Both functions take a cell index and the total count, because the same index lands
 * elsewhere in a larger grid. For that reason each case lays out its whole grid from index 0 up.
 * The first test compares complete lists exactly, and the second compares coordinate by coordinate
 * with a tolerance.
 */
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
    // Columns are 200 apart and rows 190 apart. Up to four slots the grid has two columns filled
    // from the left, so the third of three sits at x -100. From five on there are three columns
    // and a short last row is centred: of 11 slots, the last two sit at -100 and 100. Rows start
    // at 95 up to six slots and at 285 from seven.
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

// The earlier layout: two a row up to six, three up to nine, four up to twelve, on rows at
// 203.3, -16.2 and -235.7; up to four the rows fill from the left, from five the last is centred.
TEST(SlotLayout, TheWideGridsRows) {
    using V = engine::Vector2;
    // Neighbouring cells are 263.6 apart, so b is twice a and c is three times a. A centred row of
    // two uses a, a row of three uses 0 and b, and a row of four uses a and c.
    constexpr float a = 131.8f, b = 263.6f, c = 395.4f;
    constexpr float top = 203.3f, mid = -16.2f, low = -235.7f;
    struct Case {
        int count;
        std::vector<V> expected;
    };
    // From ten cells on, the first two rows are full rows of four.
    const auto twoRowsOfFourAnd = [&](std::vector<V> last) {
        std::vector<V> cells = {{-c, top}, {-a, top}, {a, top}, {c, top},
                                {-c, mid}, {-a, mid}, {a, mid}, {c, mid}};
        cells.insert(cells.end(), last.begin(), last.end());
        return cells;
    };
    const Case cases[] = {
        {1, {{-a, top}}},
        {3, {{-a, top}, {a, top}, {-a, mid}}},
        {5, {{-a, top}, {a, top}, {-a, mid}, {a, mid}, {0, low}}},
        {6, {{-a, top}, {a, top}, {-a, mid}, {a, mid}, {-a, low}, {a, low}}},
        {7, {{-b, top}, {0, top}, {b, top}, {-b, mid}, {0, mid}, {b, mid}, {0, low}}},
        {8, {{-b, top}, {0, top}, {b, top}, {-b, mid}, {0, mid}, {b, mid}, {-a, low}, {a, low}}},
        {10, twoRowsOfFourAnd({{-a, low}, {a, low}})},
        {11, twoRowsOfFourAnd({{-b, low}, {0, low}, {b, low}})},
        {12, twoRowsOfFourAnd({{-c, low}, {-a, low}, {a, low}, {c, low}})},
    };
    for (const Case& k : cases) {
        for (int i = 0; i < k.count; ++i) {
            const V p = game::slot_layout::WidePosition(i, k.count);
            const V& e = k.expected[static_cast<size_t>(i)];
            // The tolerance leaves room for float rounding in computed positions, which an exact
            // comparison would reject.
            EXPECT_NEAR(p.x, e.x, 1e-3) << k.count << " slots, cell " << i;
            EXPECT_NEAR(p.y, e.y, 1e-3) << k.count << " slots, cell " << i;
        }
    }
}
