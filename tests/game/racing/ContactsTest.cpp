#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"
#include "game/racing/car/CarController.h"
#include "game/racing/car/Pickups.h"
#include "game/track/road/TrackMarkers.h"
#include "tests/game/racing/RaceRig.h"

namespace {

using game::CarState;
using game_test::RaceRig;

// The car drives off the end of a road at x = 40 and falls past nothing: it dies 1.5 s after
// the last physics step whose ray found road, within one step.
TEST(Death, NoRoadBelowKillsAfterTheGraceTime) {
    RaceRig rig;
    rig.Road({-10, -1, -20}, {40, 0, 5});
    rig.StartAt();
    auto& car = rig.car();
    int lastOnRoad = 0, frame = 0;
    bool died = false;
    while (frame < 500 && !died) {
        rig.Frame();
        ++frame;
        if (car.dieWaitTime == game::CarController::kRoadGrace) lastOnRoad = frame;
        died = car.isDie;
    }
    ASSERT_TRUE(died);
    EXPECT_NEAR((frame - lastOnRoad) * RaceRig::kStep, 1.5f, RaceRig::kStep);
    EXPECT_FALSE(rig.root().activeSelf());
    EXPECT_EQ(car.carState, CarState::Die);
}

// A contact that begins where no road is below gives 2 s from that moment: here the car,
// high in the air over nothing, touches something once.
TEST(Death, AContactWithoutRoadBelowGivesTwoSeconds) {
    RaceRig rig;
    rig.Ready({0, 200, 0});
    auto& car = rig.car();
    car.CarStart();
    rig.Run(1);
    ASSERT_FALSE(car.isDie);
    engine::Collision touch;
    car.OnCollisionEnter(touch);
    EXPECT_EQ(car.dieWaitTime, game::CarController::kContactGrace);
    const int frames = rig.RunUntil([&] { return car.isDie; }, 5);
    EXPECT_NEAR(frames * RaceRig::kStep, 2.0f, RaceRig::kStep);
}

// The death check of a motion step sees road below the car exactly when a ray cast afresh
// from where the car then stands does: on boxes flat, turned and tilted, with the car well
// inside, on and about a float's width off their edges, above their top and sunk into them.
TEST(Death, TheStepsDeathCheckSeesRoadWhereAFreshRayDoes) {
    const engine::Vector3 turns[] = {{0, 0, 0},  {0, 90, 0},  {0, 37, 0},
                                     {20, 0, 0}, {0, 0, -15}, {12, 30, 8}};
    const float edge = 4;  // the box's half width on x and z
    const float offsets[] = {
        0,    1.5f, edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 10.0f), edge + 0.01f,
        -edge};
    const float heights[] = {0.3f, -0.5f, -3};  // above the top, sunk, deep inside
    int found = 0, missed = 0;
    for (const engine::Vector3& turn : turns) {
        RaceRig rig;  // names the layer "Road"
        const int road = engine::LayerMask::GetMask({"Road"});
        rig.Road({-edge, -4, -edge}, {edge, 0, edge}).transform().setEulerAngles(turn);
        rig.Ready({0, 50, 0});
        auto& car = rig.car();
        for (float dx : offsets) {
            for (float dz : offsets) {
                for (float h : heights) {
                    // Placed by the box's top above the point, as the box now stands.
                    engine::RaycastHit hit;
                    const bool over =
                        engine::Physics::Raycast({dx, 100, dz}, {0, -1, 0}, hit, 200, road);
                    rig.root().transform().setPosition({dx, (over ? hit.point.y : 0) + h, dz});
                    car.isCanMove = car.IsOnRoadFly = true;
                    car.curMoveSpeed = 0;
                    car.dieWaitTime = 1;
                    car.CarDrift(RaceRig::kStep);
                    const engine::Vector3 p = rig.root().transform().position();
                    const bool fresh = engine::Physics::Raycast(
                        {p.x, p.y + game::CarController::kRayLift, p.z}, {0, -1, 0}, hit,
                        game::CarController::kRayLength, road);
                    EXPECT_EQ(car.dieWaitTime == game::CarController::kRoadGrace, fresh)
                        << turn.x << " " << turn.y << " " << turn.z << " at " << dx << " " << dz
                        << " " << h;
                    (fresh ? found : missed)++;
                }
            }
        }
    }
    EXPECT_GT(found, 0);
    EXPECT_GT(missed, 0);
}

// What the road snap found serves only its own step: a check afterwards looks again.
TEST(Death, ACheckAfterTheStepLooksAtTheRoadAgain) {
    RaceRig rig;
    engine::GameObject& road = rig.Road({-10, -1, -20}, {40, 0, 5});
    rig.StartAt();
    auto& car = rig.car();
    car.dieWaitTime = 1;
    car.CarDrift(RaceRig::kStep);
    ASSERT_EQ(car.dieWaitTime, game::CarController::kRoadGrace);
    road.SetActive(false);
    EXPECT_FALSE(car.JudgeDie(0.5f));
    EXPECT_EQ(car.dieWaitTime, game::CarController::kRoadGrace - 0.5f);
}

TEST(Death, TouchingAnythingBelowTheKillHeightKills) {
    RaceRig rig;
    rig.Road({-10, -1, -20}, {30, 0, 5});
    rig.Block({20, -12, -100}, {200, -10, 100}, "Floor");  // far below the road
    rig.StartAt();
    auto& car = rig.car();
    ASSERT_GT(rig.RunUntil([&] { return car.isDie; }, 5), 0);
    EXPECT_LT(car.transform().position().y, game::CarController::kLowestContactHeight);
    EXPECT_LT(rig.RunUntil([] { return false; }, 0.1f), 0);
}

TEST(Death, TheKillPlaneKills) {
    RaceRig rig;
    rig.Road({-10, -1, -20}, {30, 0, 5});
    rig.Block({20, -2.5f, -100}, {200, -2, 100}, "PlaneEnd").AddComponent<game::PlaneEnd>();
    rig.StartAt();
    ASSERT_GT(rig.RunUntil([&] { return rig.car().isDie; }, 5), 0);
    EXPECT_GT(rig.car().transform().position().y, game::CarController::kLowestContactHeight);
}

TEST(Finish, TheMarkerFinishesAndTheCarSlidesOnAndTurnsRound) {
    RaceRig rig;
    rig.Road({-10, -1, -20}, {60, 0, 5});
    engine::GameObject& marker = rig.Road({60, -1, -20}, {70, 0, 5}, "EndPoint");
    marker.AddComponent<game::EndPoint>();
    rig.Road({70, -1, -20}, {120, 0, 5});
    rig.car().finishAngle = 90;
    rig.StartAt();
    auto& car = rig.car();
    ASSERT_GT(rig.RunUntil([&] { return car.isFinish; }, 10), 0);
    EXPECT_EQ(car.carState, CarState::Finish);
    EXPECT_FALSE(car.isStart);
    const float x = car.transform().position().x;
    rig.Run(1.2f);
    EXPECT_NEAR(car.transform().position().x, x + 7, 0.3f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 270, 1);
    EXPECT_FALSE(car.isDie);
}

// A car resting on the marker a hair below height 0 still finishes.
TEST(Finish, ATinyPenetrationStillFinishes) {
    RaceRig rig;
    rig.Road({-10, -1, -20}, {40, -0.03f, 5});
    rig.Road({40, -1, -20}, {50, -0.03f, 5}, "EndPoint").AddComponent<game::EndPoint>();
    rig.StartAt();
    ASSERT_GT(rig.RunUntil([&] { return rig.car().isFinish; }, 5), 0);
    EXPECT_LT(rig.car().transform().position().y, 0);
}

TEST(Finish, AMarkerTouchedBelowHeightZeroDoesNotFinish) {
    RaceRig rig;
    rig.Road({-10, -1, -20}, {30, 0, 5});
    rig.Road({34, -6, -100}, {60, -5, 100}, "EndPoint").AddComponent<game::EndPoint>();
    rig.StartAt();
    rig.RunUntil([&] { return rig.car().isDie; }, 5);
    EXPECT_FALSE(rig.car().isFinish);
}

TEST(Contacts, AnObstaclePushesOnlyAFastCarAndAPushAtTheCarsPositionPushesNothing) {
    RaceRig rig;
    rig.Road({-50, -1, -300}, {300, 0, 50});
    rig.StartAt();
    rig.Run(1);
    auto& car = rig.car();
    const engine::Vector3 at = car.transform().position();
    car.GetHit(at + engine::Vector3(-1, 0, 0), 4, true);
    EXPECT_NEAR(car.hitOffset.x, 4, 1e-4f);
    EXPECT_EQ(car.curMoveSpeed, 2);
    car.GetHit(at, 4, false);
    EXPECT_EQ(car.hitOffset, engine::Vector3(0));
    rig.Run(1.1f);
    EXPECT_NEAR(car.hitOffset.x, 0, 1e-4f);
}

TEST(Contacts, ASpeedStripBoostsAndTheBoostEnds) {
    RaceRig rig;
    rig.Road({-50, -1, -30}, {400, 0, 30});
    engine::GameObject& strip = rig.scene().CreateObject("SpeedCube_SS");
    strip.transform().setPosition({40, 0.5f, -7});
    auto& box = strip.AddComponent<engine::BoxCollider>();
    box.setSize({2, 1, 20});
    box.setIsTrigger(true);
    rig.StartAt();
    auto& car = rig.car();
    const float normal = car.driftEndSpeed;
    ASSERT_GT(rig.RunUntil([&] { return car.roadMaxSpeed > normal; }, 5), 0);
    EXPECT_FLOAT_EQ(car.roadMaxSpeed, normal * 1.5f);
    rig.Run(2.6f);
    EXPECT_FLOAT_EQ(car.roadMaxSpeed, normal);
}

// A death during a boost: after the revive the car keeps its normal top speed.
TEST(Contacts, ContinueGameKeepsTheTopSpeedAndADeathEndsTheBoost) {
    RaceRig rig;
    rig.Road({-50, -1, -300}, {300, 0, 50});
    rig.StartAt();
    auto& car = rig.car();
    const float normal = car.roadMaxSpeed;
    rig.Tap();  // a release within 0.5 s of the start: the start boost
    rig.Run(0.3f);
    ASSERT_FLOAT_EQ(car.roadMaxSpeed, normal * 1.5f);
    car.GameOver();
    rig.Run(3);
    rig.root().SetActive(true);
    car.ContinueGame();
    EXPECT_FLOAT_EQ(car.roadMaxSpeed, normal);
    EXPECT_EQ(car.curMoveSpeed, 0);
    EXPECT_EQ(car.carState, CarState::Invalid);
    EXPECT_FALSE(car.isDie);
    car.CarStart();
    rig.Run(1);
    EXPECT_FLOAT_EQ(car.curMoveSpeed, normal);
}

TEST(Contacts, SkidMarksAreHandedOnceAndCapped) {
    RaceRig rig;
    rig.Road({-50, -1, -600}, {600, 0, 50});
    rig.StartAt();
    auto& car = rig.car();
    rig.Run(0.6f);
    rig.Press();
    rig.Run(0.3f);
    ASSERT_FALSE(car.currentTrailRenderer.empty());
    const size_t drawing = car.currentTrailRenderer.size();
    car.StopDriftTrail();
    car.StopDriftTrail();
    EXPECT_EQ(car.needToDestoryTrailRenderers.size(), drawing);
    for (int i = 0; i < 100; ++i) {
        car.PlayDriftTrail();
        rig.Frame();
    }
    car.StopDriftTrail();
    EXPECT_EQ(car.needToDestoryTrailRenderers.size(), game::CarController::kMaxSkidMarks);
    car.GameReady(game::GameModel::normal);
    EXPECT_TRUE(car.needToDestoryTrailRenderers.empty());
}

TEST(Pickups, APickupTouchedTwiceIsCollectedOnceAndGoes) {
    RaceRig rig;
    engine::GameObject& coin = rig.scene().CreateObject("Coin");
    coin.AddComponent<engine::BoxCollider>().setIsTrigger(true);
    coin.AddComponent<game::RotateSelf>();
    auto& pickup = coin.AddComponent<game::CoinInScene>();
    engine::Ref<engine::GameObject> ref(&coin);
    pickup.Eat();
    pickup.Eat();
    EXPECT_FALSE(coin.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(coin.GetComponent<game::RotateSelf>()->enabled());
    rig.Run(0.2f);
    EXPECT_TRUE(ref) << "still animating";
    rig.Run(0.2f);
    EXPECT_FALSE(ref) << "destroyed after 0.3 s";
}

}  // namespace
