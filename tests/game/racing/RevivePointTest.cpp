#include <gtest/gtest.h>

#include <vector>

#include "game/track/RaceSetup.h"

namespace {

using engine::Vector3;
using game::race_setup::FindRevivePoint;

struct Case {
    const char* name;
    std::vector<Vector3> points;
    Vector3 leave;
    size_t index;
    bool found;
};

TEST(RevivePoint, NearestStrictlyBehindTiesKeepTheEarlierNoneIsIndexZero) {
    const std::vector<Case> cases = {
        {"nearest behind", {{10, 0, -5}, {40, 0, -5}, {90, 0, -50}}, {50, 0, -10}, 1, true},
        {"level in z is not behind", {{10, 0, -5}, {40, 0, -10}}, {50, 0, -10}, 0, true},
        {"level in x is behind", {{10, 0, -5}, {50, 0, -5}}, {50, 0, -10}, 1, true},
        {"tie keeps the earlier",
         {{0, 0, 0}, {40, 0, -6}, {44, 0, -10 + 6}},
         {44, 0, -10},
         1,
         true},
        {"ahead only", {{60, 0, -5}, {70, 0, -50}}, {50, 0, -10}, 0, false},
        {"no points", {}, {50, 0, -10}, 0, false},
    };
    for (const Case& c : cases) {
        bool found = !c.found;
        EXPECT_EQ(FindRevivePoint(c.points, c.leave, &found), c.index) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST(RaceSetup, StartFinishAndFinishAngle) {
    using namespace game::race_setup;
    EXPECT_EQ(StartPoint({0, 0, 0}, 1.5f), Vector3(12, 0.1f, -9));
    EXPECT_EQ(FinishPoint({100, 0, -40}, 2), Vector3(100, 0, -52));
    EXPECT_EQ(FinishAngle({100, 0, -52}, {80, 0, -50}), 90);
    EXPECT_EQ(FinishAngle({100, 0, -52}, {99, 0, -20}), 180);
}

}  // namespace
