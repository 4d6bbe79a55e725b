#include <gtest/gtest.h>

#include "game/economy/carchoice/SelectCarPanelRules.h"
#include "game/economy/carchoice/TryCarPanel.h"

namespace {

namespace picker = game::car_picker;

TEST(CarPicker, SnapToTheNearestEntry) {
    struct Case {
        float x;
        int index;
        bool move;
    };
    const Case cases[] = {
        {100, 0, false},                      // right of the first entry: left where it is
        {0, 0, false},      {-540, 0, true},  // entry 0 centred
        {-714, 0, true},                      // d = 0.497
        {-715, 1, true},                      // d = 0.5 rounds up
        {-1415, 3, true},                     // d = 2.5
        {-17690, 49, true},                   // the last entry
        {-1e9f, 49, true},                    // far beyond it
    };
    for (const Case& c : cases) {
        const picker::Snap snap = picker::SnapFor(c.x);
        EXPECT_EQ(snap.index, c.index) << c.x;
        EXPECT_EQ(snap.move, c.move) << c.x;
    }
    EXPECT_FLOAT_EQ(picker::StripXFor(3), -1590);
    EXPECT_FLOAT_EQ(picker::EntryX(4), 1590);
}

TEST(CarPicker, InfoOfTheCentredCar) {
    game::CarItem car;
    car.ID = 8;
    car.desccontrol = "60%";
    const picker::Info above = picker::InfoFor(car, 7, 5);
    EXPECT_EQ(above.level, "Lv.8");
    EXPECT_EQ(above.info, "操控+60%");
    EXPECT_TRUE(above.condition);
    EXPECT_FALSE(above.selectable);
    const picker::Info inUse = picker::InfoFor(car, 8, 8);
    EXPECT_TRUE(inUse.inUse);
    EXPECT_FALSE(inUse.condition || inUse.selectable);
    const picker::Info other = picker::InfoFor(car, 9, 5);
    EXPECT_TRUE(other.selectable);
    EXPECT_FALSE(other.condition || other.inUse);
}

// The offered car: 15 (or 10 for the paid offer) levels above the highest reached, 50 at most.
TEST(CarPicker, OfferedCarLevels) {
    using game::TryCarPanel;
    EXPECT_EQ(TryCarPanel::TryCarLevel(1, 15), 16);
    EXPECT_EQ(TryCarPanel::TryCarLevel(34, 15), 49);
    EXPECT_EQ(TryCarPanel::TryCarLevel(35, 15), 50);
    EXPECT_EQ(TryCarPanel::TryCarLevel(50, 15), 50);
    EXPECT_EQ(TryCarPanel::TryCarLevel(41, 10), 50);
}

}  // namespace
