#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Input.h"
#include "game/economy/grid/GridPictures.h"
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

// ---- The car models ----------------------------------------------------------------------------

// A vertex of a model's meshes, in the model's frame, with its colour.
struct ModelPoint {
    engine::Vector3 at;
    engine::Color color;
};

// Every vertex of the meshes at and below `node`, in the frame of `model`.
std::vector<ModelPoint> PointsOf(engine::Transform& node, engine::Transform& model) {
    std::vector<ModelPoint> out;
    const engine::Matrix4 toModel = glm::inverse(model.localToWorldMatrix());
    for (auto* filter : node.gameObject().GetComponentsInChildren<engine::MeshFilter>(true)) {
        if (!filter->mesh) continue;
        const engine::Matrix4 m = toModel * filter->transform().localToWorldMatrix();
        const engine::Mesh& mesh = *filter->mesh;
        for (size_t i = 0; i < mesh.vertices.size(); ++i)
            out.push_back(
                {engine::Vector3(m * engine::Vector4(mesh.vertices[i], 1)), mesh.colors[i]});
    }
    return out;
}

float Lowest(const std::vector<ModelPoint>& points) {
    float y = 1e9f;
    for (const ModelPoint& p : points)
        y = std::min(y, p.at.y);
    return y;
}

// The body that leans and bounces rests at the model's origin, as every return of it expects:
// returned, it stays on its wheels instead of sinking into the road.
TEST(CarModels, TheBodyRestsWhereItsReturnsTakeIt) {
    for (int level : {1, 5, 26, 50}) {
        SCOPED_TRACE(level);
        RaceRig rig(level);
        rig.Ready();
        game::CarController& car = rig.car();
        ASSERT_TRUE(car.carBox);
        engine::Transform& model = car.carFBXRoot->transform();
        const float clearance = Lowest(PointsOf(car.carBox->transform(), model));
        EXPECT_GT(clearance, 0.1f);
        car.CarBoxReachGround();
        rig.Run(0.5f);
        car.CarBoxGetBack(false);
        rig.Run(1.2f);
        EXPECT_NEAR(Lowest(PointsOf(car.carBox->transform(), model)), clearance, 1e-4);
    }
}

// Each level's model is its icon in three dimensions: in the icon's paint, and lower at the
// roof than the level before it by as much as the icon is, so that the first levels, which
// differ most in the grid, differ most on the road and in the garage too.
TEST(CarModels, EachLevelTakesItsIconsPaintAndHeight) {
    RaceRig rig;
    std::vector<float> roof, icon;
    for (int level = 1; level <= game::car_models::kCarCount; ++level) {
        engine::GameObject* model = engine::Instantiate(
            rig.scene(), game::car_models::PathOf(level), engine::Vector3(0, 0, level * 10.0f),
            engine::Quaternion(1, 0, 0, 0));
        ASSERT_TRUE(model);
        engine::Transform* cabin = model->transform().Find("Box/Body/Cabin");
        engine::Transform* body = model->transform().Find("Box/Body");
        ASSERT_TRUE(cabin && body) << level;
        float top = -1e9f;
        for (const ModelPoint& p : PointsOf(*cabin, model->transform()))
            top = std::max(top, p.at.y);
        roof.push_back(top);
        const game::grid_pictures::CarShape shape = game::grid_pictures::CarShapeOf(level);
        icon.push_back(shape.bodyHeight + shape.cabinHeight);
        const engine::Color paint = game::grid_pictures::CarPaint(level);
        EXPECT_EQ(body->gameObject().GetComponent<engine::MeshFilter>()->mesh->colors.front(),
                  paint)
            << level;
    }
    for (size_t i = 1; i < roof.size(); ++i) {
        EXPECT_LT(roof[i], roof[i - 1]) << "level " << i + 1;
        const float modelShare = (roof[0] - roof[i]) / (roof[0] - roof.back());
        const float iconShare = (icon[0] - icon[i]) / (icon[0] - icon.back());
        EXPECT_NEAR(modelShare, iconShare, 0.02f) << "level " << i + 1;
    }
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

// Switched on, each lamp lays its light on the road straight ahead of itself, whatever the
// height of the car's nose: the two beams run side by side and nothing of them sinks below the
// road (where the road would cut it into a cross).
TEST(CarLamps, TheirLightLiesOnTheRoadAheadOfEachLampSideBySide) {
    for (int level : {1, 50}) {
        SCOPED_TRACE(level);
        RaceRig rig;
        CarControllerAI& ai = Opponent(rig, level);
        engine::Transform& model = *ai.transform().GetChild(0);
        ai.InitLight();
        ai.SetLightStateNoAnim(true);
        std::vector<float> middles;
        for (engine::GameObject* lamp : {ai.light1.get(), ai.light2.get()}) {
            ASSERT_TRUE(lamp);
            const engine::GameObject* anchor =
                lamp == ai.light1.get() ? ai.frontLight1Parent.get() : ai.frontLight2Parent.get();
            const engine::Vector3 from =
                model.InverseTransformPoint(anchor->transform().position());
            float weight = 0, x = 0, z = 0, onRoad = 0;
            for (const ModelPoint& p : PointsOf(lamp->transform(), model)) {
                EXPECT_GE(p.at.y, 0) << "below the road";
                if (p.color.a <= 0) continue;
                weight += p.color.a;
                x += p.at.x * p.color.a;
                z += p.at.z * p.color.a;
                if (std::abs(p.at.y - 0.03f) < 0.005f) onRoad += p.color.a;
            }
            ASSERT_GT(weight, 0);
            EXPECT_GT(onRoad / weight, 0.5f) << "mostly on the road";
            EXPECT_NEAR(x / weight, from.x, 0.02f) << "straight ahead of its lamp";
            EXPECT_GT(z / weight, from.z + 1.5f);
            middles.push_back(x / weight);
        }
        ASSERT_EQ(middles.size(), 2u);
        EXPECT_GT(std::abs(middles[0] - middles[1]), 0.9f);
    }
}

}  // namespace
