#include <gtest/gtest.h>

#include <cmath>

#include "game/racing/car/CarController.h"
#include "tests/game/racing/RaceRig.h"

namespace {

using game::CarState;
using game_test::RaceRig;

// A wide flat road: the car can turn any way on it without leaving it.
void Plaza(RaceRig& rig) {
    rig.Road({-50, -1, -300}, {300, 0, 50});
}

TEST(Driving, ReachesFullSpeedAfterTwoThirdsOfASecond) {
    RaceRig rig;
    Plaza(rig);
    rig.StartAt();
    auto& car = rig.car();
    const float top = car.roadMaxSpeed;
    ASSERT_GT(top, 0);
    // 0.6667 s at 0.02 s a step: the 34th step reaches the top, the 33rd not yet.
    rig.Run(33 * RaceRig::kStep);
    EXPECT_LT(car.curMoveSpeed, top);
    rig.Frame();
    EXPECT_FLOAT_EQ(car.curMoveSpeed, top);
    rig.Run(1);
    EXPECT_FLOAT_EQ(car.curMoveSpeed, top) << "capped";
    EXPECT_EQ(car.carState, CarState::Move);
    EXPECT_NEAR(car.transform().eulerAngles().y, 90, 0.01f);
}

// A 90-degree drift lasts pi/2 x carContrl seconds: 0.93 s at car level 1, 0.47 s at level 50.
class DriftDuration : public testing::TestWithParam<int> {};

TEST_P(DriftDuration, NinetyDegreesTakeTheCarsControlTime) {
    const int level = GetParam();
    RaceRig rig(level);
    Plaza(rig);
    rig.StartAt();
    rig.Run(1);
    auto& car = rig.car();
    rig.Press();
    rig.Frame();
    ASSERT_EQ(car.carState, CarState::DriftLeft);
    const int steps = rig.RunUntil([&] { return car.carState == CarState::Move; }, 3);
    ASSERT_GT(steps, 0);
    const float expected = 1.5707963f * (0.6f - 0.006f * level);
    EXPECT_NEAR(steps * RaceRig::kStep, expected, RaceRig::kStep) << "level " << level;
    EXPECT_LE(car.curMoveDir.x, 0.0f);
    EXPECT_NEAR(car.stateTargetAngle, 180, 0);
    rig.Run(0.5f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 180, 0.5f) << "the body faces -Z";
}

INSTANTIATE_TEST_SUITE_P(CarLevels, DriftDuration, testing::Values(1, 50));

TEST(Driving, PressAndReleaseInOneFrameEndInTheReleasedDrift) {
    RaceRig rig;
    Plaza(rig);
    rig.StartAt();
    rig.Run(1);
    rig.Tap();
    rig.Frame();
    EXPECT_EQ(rig.car().carState, CarState::DriftRight);
    EXPECT_EQ(rig.car().stateTargetAngle, 90);
}

TEST(Driving, APressBeforeTheStartOnlyRevsTheWheels) {
    RaceRig rig;
    Plaza(rig);
    rig.Ready();
    auto& car = rig.car();
    const engine::Vector3 at = car.transform().position();
    rig.Press();
    rig.Frame();
    EXPECT_FALSE(car.isStart);
    EXPECT_NEAR(car.transform().position().x, at.x, 1e-3f) << "does not drive";
    ASSERT_FALSE(car.carWheels.empty());
    EXPECT_TRUE(car.carWheels[0]->isTuring);
    rig.Release();
    rig.Frame();
    EXPECT_FALSE(car.carWheels[0]->isTuring);
}

TEST(Driving, APressInFlightTurnsTheBodyAndTheLandingDriftsThatWay) {
    RaceRig rig;
    // A short road, a gap, then a lower road to land on.
    rig.Road({-10, -1, -20}, {30, 0, 5});
    rig.Road({38, -3, -200}, {300, -2, 50});
    rig.StartAt();
    auto& car = rig.car();
    ASSERT_GT(rig.RunUntil([&] { return car.carState == CarState::Fly; }, 5), 0);
    EXPECT_GT(car.lastLeavePos.x, 25);
    rig.Press();
    rig.Frame();
    EXPECT_EQ(car.carState, CarState::Fly) << "a press in the air changes no state";
    EXPECT_EQ(car.stateTargetAngle, 180);
    ASSERT_GT(rig.RunUntil([&] { return car.roadNum > 0; }, 3), 0) << "lands";
    EXPECT_EQ(car.carState, CarState::DriftLeft);
    EXPECT_TRUE(car.canPlayDriftTail);
    EXPECT_FALSE(car.isDie);
}

TEST(Driving, RotateByY2UsesTheNewZForX) {
    const engine::Vector3 d = game::CarController::RotateByY2({1, 0, 0}, 0.5f);
    const float z = -std::sin(0.5f);
    EXPECT_FLOAT_EQ(d.z, z);
    EXPECT_FLOAT_EQ(d.x, static_cast<float>(std::cos(0.5) + z * std::sin(0.5)));
}

TEST(Driving, ASteepPitchDoesNotMultiplyTheStep) {
    RaceRig rig;
    Plaza(rig);
    rig.StartAt();
    rig.Run(1);
    auto& car = rig.car();
    car.IsDriftOnRoadFace = false;  // no snap, so the step alone moves it
    // Pitched 80 degrees up: cos is 0.17, the step would be six times as long.
    car.transform().setEulerAngles({-80, 90, 0});
    const float x0 = car.transform().position().x;
    car.CarDrift(RaceRig::kStep);
    const float moved = car.transform().position().x - x0;
    EXPECT_LE(moved,
              car.curMoveSpeed * RaceRig::kStep / game::CarController::kMinPitchCosine + 1e-3f);
}

}  // namespace
