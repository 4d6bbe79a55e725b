#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/racing/CarChallengeControl.h"
#include "game/racing/GameCameraFllow.h"
#include "game/racing/GameController.h"
#include "game/track/MapCreater.h"
#include "tests/game/scene/GameWorld.h"

namespace {

using game::CarChallengeControl;

// The race camera of the real game scene, with its weather objects and effects.
class RaceCamera : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Start());
        camera = game::GameController::Instance()->mapCreater->carCam.get();
        ASSERT_NE(camera, nullptr);
        weather = camera->GetComponent<CarChallengeControl>();
        follow = camera->GetComponent<game::GameCameraFllow>();
        ASSERT_NE(weather, nullptr);
        ASSERT_NE(follow, nullptr);
    }
    // Which weather objects show: rain, snow, wind.
    std::vector<bool> Shown() {
        std::vector<bool> on;
        for (auto& o : weather->weatherObjs)
            on.push_back(o && o->activeSelf());
        return on;
    }

    game_test::GameWorld world;
    engine::GameObject* camera = nullptr;
    CarChallengeControl* weather = nullptr;
    game::GameCameraFllow* follow = nullptr;
};

// Every fifth race gets a weather, night first after the start; the others are clear.
TEST_F(RaceCamera, TheWeatherCyclesByRaceNumberFromNight) {
    struct Case {
        int level, weather;
        std::vector<bool> shown;
    };
    const std::vector<Case> cases = {
        {5, 1, {false, false, false}}, {3, 0, {false, false, false}},
        {10, 2, {true, false, false}}, {15, 3, {false, true, false}},
        {10, 4, {false, false, true}}, {25, 1, {false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weather->NormalModelWeather(c.level), c.weather) << c.level;
        EXPECT_EQ(Shown(), c.shown) << c.level;
    }
}

// A night race darkens the light and the sky; the way back restores both.
TEST_F(RaceCamera, TheDaySkyComesBackAfterANightRace) {
    const engine::Color day = weather->SkyColor();
    weather->NormalModelWeather(5);
    EXPECT_NE(weather->SkyColor().b, day.b);
    EXPECT_EQ(weather->dirLight->color.r, 0);
    weather->SetLightNoTweener(false);
    weather->UpdateWeather(0, true);
    EXPECT_EQ(weather->SkyColor().r, day.r);
    EXPECT_EQ(weather->SkyColor().b, day.b);
    EXPECT_EQ(weather->dirLight->color.r, 1);
}

TEST_F(RaceCamera, WeatherIdsOutsideTheTableAreIgnored) {
    weather->UpdateWeather(1, false);
    weather->UpdateWeather(7, false);
    weather->UpdateWeather(-1, false);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    weather->UpdateWeather(0, true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

// A boost while the speed-up effect shows is ignored; the effect lasts 1.5 s from the first.
TEST_F(RaceCamera, TwoBoostsOneSecondApartGiveOneCameraEffect) {
    follow->AddSpeedCam();
    world.Run(1);
    follow->AddSpeedCam();
    EXPECT_EQ(follow->speedUps, 1);
    EXPECT_TRUE(follow->addSpeedEffect->activeSelf());
    world.Run(0.6);
    EXPECT_FALSE(follow->addSpeedEffect->activeSelf());
    follow->AddSpeedCam();
    EXPECT_EQ(follow->speedUps, 2);
}

}  // namespace
