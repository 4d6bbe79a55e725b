#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/racing/ai/CarControllerAI.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/car/GameCar.h"
#include "game/racing/car/RotateSelfPro.h"
#include "game/racing/preview/PreviewAI.h"
#include "tests/game/racing/RaceRig.h"

namespace {

using game::CarControllerAI;
using game::RotateSelfPro;
using game_test::RaceRig;

// An angle as -180..180.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

// ---- The dial --------------------------------------------------------------------------------

TEST(Dial, AStopBeginsAtTheGivenAngleLess260AndTheNeedleCountsSixtyDegreeSectors) {
    const struct {
        float given, stop;
    } stops[] = {{260, 0}, {100, 200}, {300, 40}, {0, 100}, {620, 360}};
    for (const auto& c : stops)
        EXPECT_FLOAT_EQ(RotateSelfPro::StopAngle(c.given), c.stop) << c.given;
    const struct {
        float z;
        int sector;
    } sectors[] = {{0, 0}, {29.9f, 0}, {30, 1}, {185, 3}, {329.9f, 5}, {359, 6}};
    for (const auto& c : sectors)
        EXPECT_EQ(RotateSelfPro::Sector(c.z), c.sector) << c.z;
}

class DialRig : public testing::Test {
  protected:
    DialRig() {
        needle = &rig.scene().CreateObject("Needle");
        engine::GameObject& o = rig.scene().CreateObject("Dial");
        o.SetActive(false);
        dial = &o.AddComponent<RotateSelfPro>();
        dial->zhizhen = needle;
        needle->transform().setEulerAngles({0, 0, 40});
        o.SetActive(true);
    }
    float Z() { return dial->transform().eulerAngles().z; }
    RaceRig rig;
    engine::GameObject* needle = nullptr;
    RotateSelfPro* dial = nullptr;
};

// Enabled, the dial creeps at 0.02 degrees a step with the needle upright; AddSpeed winds it up
// to its target in 1 s. Asked to stop at 300, it begins to slow at 40 degrees, loses 4 degrees a
// step per second and calls back once when it stands.
TEST_F(DialRig, ItWindsUpThenSlowsFromTheStopAngleAndCallsBackOnce) {
    EXPECT_FLOAT_EQ(dial->speed, RotateSelfPro::kEnableSpeed);
    EXPECT_NEAR(needle->transform().eulerAngles().z, 0, 1e-3);
    rig.Frame();
    EXPECT_EQ(dial->lastZhizhen, 0);
    dial->AddSpeed();
    rig.Run(0.5f);
    EXPECT_LT(dial->speed, dial->targetSpeed / 2);  // in-cubic: slow at first
    rig.Run(0.6f);
    EXPECT_FLOAT_EQ(dial->speed, dial->targetSpeed);

    int calls = 0;
    dial->StopSpeed(300, [&] { ++calls; });
    EXPECT_FLOAT_EQ(dial->degree, 40);
    ASSERT_GT(rig.RunUntil([&] { return dial->reducespeed > 0; }, 10), 0);
    EXPECT_NEAR(dial->start.z, 40, RotateSelfPro::kStopWindow);
    EXPECT_FALSE(dial->startStop);
    const int steps = rig.RunUntil([&] { return calls > 0; }, 5);
    // From 2 degrees a step, 4 per second of 0.02 s steps: 25 steps.
    EXPECT_NEAR(steps, 25, 1);
    const float stood = Z();
    rig.Run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dial->speed, 0);
    EXPECT_FLOAT_EQ(Z(), stood);
}

// Turning into the next sector flicks the needle to -15 degrees and back within 0.4 s.
TEST_F(DialRig, TheNeedleFlicksAtEachNewSectorAndComesBack) {
    rig.Run(0.5f);  // the first step's flick is over
    dial->speed = 5;
    ASSERT_GT(rig.RunUntil([&] { return dial->lastZhizhen == 1; }, 2), 0);
    dial->speed = 0;
    float lowest = 0;
    for (int i = 0; i < 10; ++i) {
        rig.Frame();
        lowest = std::min(lowest, Signed(needle->transform().eulerAngles().z));
    }
    EXPECT_NEAR(lowest, RotateSelfPro::kFlickAngle, 0.5f);
    rig.Run(0.3f);
    EXPECT_NEAR(Signed(needle->transform().eulerAngles().z), 0, 1e-2);
    EXPECT_EQ(dial->lastZhizhen, 1);
}

// ---- The stand-alone car -----------------------------------------------------------------------

// Space held swings the yaw towards 90 and the velocity towards -z; released back towards 0 and
// +x, each within its limits.
TEST(StandAloneCar, SpaceSwingsItsHeadingAndVelocityWithinTheirLimits) {
    RaceRig rig;
    engine::GameObject& o = rig.scene().CreateObject("GameCar");
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    auto& car = o.AddComponent<game::GameCar>();
    car.m_rigidbody = &body;
    car.SpeedMax = 10;
    car.maxSpeedRate = 0.8f;  // 8 at most
    car.rotateSpeed = 90;
    car.speedRate = 10;
    const struct {
        bool held;
        float seconds, yaw, vx, vz;
    } steps[] = {
        {false, 1, 0, 8, 0},  // released from rest: +x up to the top
        {true, 0.5f, 45, 3, -5},
        {true, 1, 90, 0, -8},  // both limits
        {false, 0.25f, 67.5f, 2.5f, -5.5f},
    };
    for (const auto& s : steps) {
        for (int i = 0; i < 10; ++i)
            car.Steer(s.held, s.seconds / 10);
        EXPECT_NEAR(car.rotateOffset, s.yaw, 1e-3) << s.held << " " << s.seconds;
        EXPECT_NEAR(Signed(o.transform().eulerAngles().y), s.yaw, 1e-2);
        EXPECT_NEAR(body.velocity().x, s.vx, 1e-3);
        EXPECT_NEAR(body.velocity().z, s.vz, 1e-3);
    }
    engine::Input::FeedKey(engine::KeyCode::R, true);
    car.Update();
    EXPECT_TRUE(rig.scene().reloadRequested());
    engine::Input::Reset();
}

// ---- Wheels ------------------------------------------------------------------------------------

// The wheels of a car share their turn's rotation: each still turns exactly as Transform::Rotate
// by its own rate would turn it, also when one of them turns at another rate.
TEST(Wheels, EachTurnsAsRotateByItsOwnRateWouldToTheBit) {
    RaceRig rig;
    rig.StartAt();
    auto& wheels = rig.car().carWheels;
    ASSERT_EQ(wheels.size(), 4u);
    wheels[2]->UpdateSpeed(7.5f);
    std::vector<engine::Transform*> mirrors;
    for (auto& w : wheels) {
        engine::Transform& m = rig.scene().CreateObject("Mirror").transform();
        m.setLocalRotation(w->transform().localRotation());
        mirrors.push_back(&m);
    }
    for (int frame = 0; frame < 30; ++frame) {
        rig.Frame();
        for (size_t i = 0; i < wheels.size(); ++i) {
            mirrors[i]->Rotate({wheels[i]->m_fTurnSpeed * engine::Time::deltaTime(), 0, 0});
            const engine::Quaternion got = wheels[i]->transform().localRotation();
            const engine::Quaternion want = mirrors[i]->localRotation();
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << "frame " << frame << " wheel " << i;
        }
    }
}

// A wheel with a step keeps the frames' turn until it comes to the step, then turns by all of
// it at once, as Rotate by the kept angle would.
TEST(Wheels, AWheelWithAStepTurnsOnlyOnceItsTurnComesToTheStepAndThenByAllOfIt) {
    RaceRig rig;
    rig.StartAt();
    game::CarWheel& wheel = *rig.car().carWheels[0];
    wheel.stepDegrees = 60;
    engine::Transform& mirror = rig.scene().CreateObject("Mirror").transform();
    mirror.setLocalRotation(wheel.transform().localRotation());
    float kept = 0;
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const engine::Quaternion before = wheel.transform().localRotation();
        rig.Frame();
        kept += wheel.m_fTurnSpeed * engine::Time::deltaTime();
        if (kept < 60) {
            ASSERT_EQ(wheel.transform().localRotation(), before) << "frame " << frame;
            continue;
        }
        ++steps;
        mirror.Rotate({kept, 0, 0});
        kept = 0;
        ASSERT_EQ(wheel.transform().localRotation(), mirror.localRotation()) << "frame " << frame;
    }
    EXPECT_GT(steps, 0);
}

// ---- The opponent's own look ------------------------------------------------------------------

CarControllerAI& Opponent(RaceRig& rig, int level = 10) {
    engine::GameObject& root = rig.scene().CreateObject("AICar");
    root.transform().setPosition({0, 50, 0});
    auto& ai = root.AddComponent<CarControllerAI>();
    game::CarItem row;
    row.ID = level;
    row.Speed = 20;
    engine::GameObject* model =
        engine::Instantiate(rig.scene(), game::car_models::PathOf(level), &root.transform());
    ai.TakeModel(row, *model);
    return ai;
}

engine::Transform& Body(game::CarMotion& car) {
    return car.carBox->transform();
}

// A body return during a landing bounce: the opponent lets the bounce end; the player's car
// stops it half-way, and its body keeps the offset until the next bounce or boost pose.
TEST(OpponentLook, ABodyReturnLetsTheOpponentsLandingBounceEnd) {
    RaceRig rig;
    CarControllerAI& ai = Opponent(rig);
    const struct {
        game::CarMotion* car;
        bool bounceEnds;
    } cars[] = {{&rig.car(), false}, {&ai, true}};
    for (const auto& c : cars) {
        c.car->CarBoxReachGround();
        rig.Run(0.14f);  // into the bounce's second move
        c.car->CarBoxGetBack(false);
        rig.Run(0.6f);
        EXPECT_EQ(c.car->isShaking, !c.bounceEnds) << c.car->gameObject().name();
        EXPECT_EQ(Body(*c.car).localPosition().z == 0, c.bounceEnds) << c.car->gameObject().name();
    }
}

// The boost pose squares the leaning body in 0.2 s on the player's car, over 1 s on an opponent.
TEST(OpponentLook, TheBoostPoseSquaresTheOpponentsBodyOverOneSecond) {
    RaceRig rig;
    CarControllerAI& ai = Opponent(rig);
    for (game::CarMotion* car :
         {static_cast<game::CarMotion*>(&rig.car()), static_cast<game::CarMotion*>(&ai)}) {
        Body(*car).setLocalEulerAngles({-10, 10, -10});
        car->CarBoxAddSpeed();
    }
    rig.Run(0.3f);
    EXPECT_NEAR(Signed(Body(rig.car()).localEulerAngles().x), 0, 1e-3);
    EXPECT_LT(Signed(Body(ai).localEulerAngles().x), -1);
    rig.Run(0.8f);
    EXPECT_NEAR(Signed(Body(ai).localEulerAngles().x), 0, 1e-3);
    EXPECT_NEAR(Body(ai).localPosition().z, -0.12f, 1e-4);
}

// A puff of tyre smoke: the player's car gives every system the start speed it read; an
// opponent leaves each its own. Both puff white, looping only for a moment.
TEST(OpponentLook, AnOpponentsSmokePuffKeepsEachSystemsStartSpeed) {
    RaceRig rig;
    rig.Ready();
    CarControllerAI& ai = Opponent(rig);
    ai.GameReady();
    for (game::CarMotion* car :
         {static_cast<game::CarMotion*>(&rig.car()), static_cast<game::CarMotion*>(&ai)}) {
        ASSERT_FALSE(car->smokePs.empty());
        float own = 3;
        for (auto& ps : car->smokePs) {
            ps->startSpeed = own++;
            ps->startColor = {1, 0, 0, 1};
        }
        car->smokeSpeed = 7;
    }
    rig.car().PlaySmokePS(false);
    ai.PlaySmokePS();
    float own = 3;
    for (auto& ps : rig.car().smokePs)
        EXPECT_EQ(ps->startSpeed, 7);
    for (auto& ps : ai.smokePs)
        EXPECT_EQ(ps->startSpeed, own++);
    for (auto* list : {&rig.car().smokePs, &ai.smokePs}) {
        for (auto& ps : *list) {
            EXPECT_EQ(ps->startColor, (engine::Color{1, 1, 1, 1}));
            EXPECT_TRUE(ps->loop);
        }
    }
    rig.Frame();
    for (auto& ps : ai.smokePs)
        EXPECT_FALSE(ps->loop);
}

// ---- The opponent's respawns ------------------------------------------------------------------

// Put back at the same place a third time in a row, an opponent drives the ideal line (its drift
// point without the error) up to where it last left the road; past it, or put back elsewhere,
// the error is back.
TEST(OpponentRespawn, AThirdRespawnAtOnePlaceDrivesTheIdealLineUpToTheFall) {
    RaceRig rig;
    CarControllerAI& ai = Opponent(rig);
    engine::Random random(5);
    ai.random = &random;
    ai.AISpeed = 0.5f;
    ai.AIYValue = CarControllerAI::SkillValue(u'D', 0);
    ai.lastLeavePos = {90, 0, -20};
    // Draws of the drift point off its base (x 100 - (9 - 5)).
    auto scattered = [&] {
        ai.roadMaxSpeed = 20;
        ai.roadCorner.insidePoint = {100, 0, -40};
        ai.roadCorner.roadWidth = 10;
        int off = 0;
        for (int i = 0; i < 100; ++i)
            off += ai.CalDriftAI(0) != 96.0f;
        return off;
    };
    auto respawnAt = [&](const engine::Vector3& at) {
        ai.transform().setPosition(at);
        ai.ContinueGame();
    };
    for (int n = 1; n <= 3; ++n) {
        respawnAt({50, 0, -20});
        EXPECT_EQ(scattered() == 0, n == 3) << "respawn " << n;
    }
    ai.transform().setPosition({91, 0, -20});
    EXPECT_GT(scattered(), 90);
    respawnAt({60, 0, -20});
    EXPECT_GT(scattered(), 90);
}

// ---- Lamps of the opponents and the preview car ------------------------------------------------

int LampsOn(engine::Transform& model) {
    int n = 0;
    for (size_t i = 0; i < model.childCount(); ++i)
        n += model.GetChild(i)->gameObject().name() == "Lamp(Clone)";
    return n;
}

// The lamps are made off on the model, at their anchors; made again, the old pair goes. They
// switch at once, or a second later.
TEST(CarLamps, MadeOffOnTheModelAndSwitchedAtOnceOrASecondLater) {
    RaceRig rig;
    CarControllerAI& ai = Opponent(rig);
    engine::Transform& model = *ai.transform().GetChild(0);
    ai.InitLight();
    ai.InitLight();
    rig.Frame();
    ASSERT_TRUE(ai.light1 && ai.light2);
    EXPECT_EQ(LampsOn(model), 2);
    EXPECT_EQ(ai.light1->transform().parent(), &model);
    EXPECT_EQ(ai.frontLight1Parent->name(), "Front1");
    EXPECT_EQ(ai.frontLight2Parent->name(), "Front2");
    const engine::Vector3 ahead =
        ai.frontLight2Parent->transform().TransformPoint(engine::Vector3(0, 0, 1.6f));
    EXPECT_NEAR(glm::length(ai.light2->transform().position() - ahead), 0, 1e-4);
    EXPECT_FALSE(ai.light1->activeSelf());
    EXPECT_FALSE(ai.light2->activeSelf());

    ai.SetLightStateNoAnim(true);
    EXPECT_TRUE(ai.light1->activeSelf() && ai.light2->activeSelf());
    ai.SetLightStateByAnim(false);
    rig.Run(0.9f);
    EXPECT_TRUE(ai.light1->activeSelf());
    rig.Run(0.2f);
    EXPECT_FALSE(ai.light1->activeSelf() || ai.light2->activeSelf());

    // The preview car carries the same lamps; a model without anchors gets none.
    engine::GameObject& shown = rig.scene().CreateObject("PreviewCar");
    auto& preview = shown.AddComponent<game::PreviewAI>();
    engine::Instantiate(rig.scene(), game::car_models::PathOf(3), &shown.transform());
    preview.InitLight();
    EXPECT_TRUE(preview.light1 && preview.light2);
    rig.scene().DestroyImmediate(model.Find("CarLight")->gameObject());
    ai.InitLight();
    EXPECT_FALSE(ai.light1);
    ai.SetLightStateNoAnim(true);  // harmless without lamps
}

}  // namespace
