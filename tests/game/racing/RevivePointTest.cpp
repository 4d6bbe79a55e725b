/*
 * Checks where a car that left the road is put back: the choice of revive point, the start and
 * finish geometry, and the path through ContinueGame. A point counts as behind when its x is no
 * greater, and its z is greater, than where the car left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "game/track/race/RaceSetup.h"
#include "game/track/road/MapCreater.h"
#include "game/track/services/Seams.h"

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
    // In the first case (40, -5) is nearer to (50, -10) than (10, -5), while (90, -50) is ahead,
    // so index 1 wins.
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
        // Starts as the opposite of the expected value, so the check fails unless the function
        // writes it.
        bool found = !c.found;
        EXPECT_EQ(FindRevivePoint(c.points, c.leave, &found), c.index) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST(RaceSetup, StartFinishAndFinishAngle) {
    using namespace game::race_setup;
    EXPECT_EQ(StartPoint({0, 0, 0}, 1.5f), Vector3(12, 0.1f, -9));
    EXPECT_EQ(FinishPoint({100, 0, -40}, 2), Vector3(100, 0, -52));
    // The gap is 20 in x against 2 in z, giving 90; below it is 1 against 32, giving 180.
    EXPECT_EQ(FinishAngle({100, 0, -52}, {80, 0, -50}), 90);
    EXPECT_EQ(FinishAngle({100, 0, -52}, {99, 0, -20}), 180);
}

}  // namespace

namespace {

// The level-race revive puts the car on the nearest revive point behind where it left the
// road, and at the start on a road without revive points.
TEST(LevelRevive, NearestPointBehindOrTheStart) {
    engine::Scene scene;
    scene.MakeCurrent();
    auto& map = scene.CreateObject("MapCreater").AddComponent<game::MapCreater>();
    engine::GameObject& car = scene.CreateObject("CarParent");
    map.carRoot = &car;
    map.startPos = {12, 0.1f, -6};
    game::track::RaceSeam saved = game::track::Race();
    // The seam is shared, so it is emptied here and put back at the end, before the captured
    // counter goes out of scope.
    game::track::Race() = {};
    game::track::Race().leavePoint = [](engine::GameObject&) { return Vector3(70, 0, -20); };
    int countdowns = 0;
    game::track::Race().startCountdown = [&] { ++countdowns; };

    car.SetActive(false);
    map.ContinueGame();
    EXPECT_TRUE(car.activeSelf());
    EXPECT_EQ(car.transform().position(), Vector3(12, 0.1f, -6)) << "no revive points";
    map.safePoints = {{20, 0, -6}, {60, 0, -6}, {90, 0, -30}};
    map.ContinueGame();
    // From (70, -20), the point at x 90 is ahead and x 60 is nearer than x 20.
    EXPECT_EQ(car.transform().position(), Vector3(60, 0, -6));
    // Both calls start a countdown, including the one that fell back to the start.
    EXPECT_EQ(countdowns, 2);
    game::track::Race() = saved;
}

}  // namespace
