#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/EffectView.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/services/TimerManager.h"
#include "game/racing/car/CarModels.h"
#include "game/racing/hub/GameController.h"
#include "game/racing/world/CameraFollowRig.h"
#include "game/racing/world/CameraRigManager.h"
#include "game/racing/world/CarChallengeControl.h"
#include "game/racing/world/GameCameraFllow.h"
#include "game/racing/world/Lightning.h"
#include "game/racing/world/PlaneFollowCam.h"
#include "game/track/road/MapCreater.h"
#include "game/track/scene/Fog.h"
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

    // A race model of its own, its light holder fitted by the control.
    engine::GameObject& CarLight(bool iscontinue = false) {
        if (!model) model = engine::Instantiate(world.scene(), game::car_models::PathOf(10));
        engine::Transform* holder = model->transform().Find("CarLight");
        weather->InitLight(holder->gameObject(), iscontinue);
        return holder->gameObject();
    }
    bool HeadlightsOn() { return weather->light1->activeSelf() && weather->light2->activeSelf(); }
    engine::Color Light() { return weather->dirLight->color; }

    game_test::GameWorld world;
    engine::GameObject* model = nullptr;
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

// A night race darkens the light, the sky and the fog, and the ambient light turns blue (a
// revive at night changes nothing more); the way back restores them all.
TEST_F(RaceCamera, TheDayLookComesBackAfterANightRace) {
    ASSERT_NE(weather->fog.get(), nullptr);
    engine::RenderSettings& settings = engine::RenderSettings::Get();
    const engine::Color day = weather->SkyColor();
    const engine::Color dayFog = weather->fog->linearFogColor;
    const engine::Color dayAmbient = settings.ambientLight;
    auto darkBlue = [](const engine::Color& c) { return c.b > c.r && c.b > c.g && c.b < 0.5f; };
    weather->NormalModelWeather(5);
    weather->SetLightNoTweener(true);  // the revive at night
    EXPECT_TRUE(darkBlue(weather->SkyColor()));
    EXPECT_TRUE(darkBlue(weather->fog->linearFogColor));
    EXPECT_TRUE(darkBlue(settings.ambientLight));
    EXPECT_EQ(weather->dirLight->color.r, 0);
    weather->SetLightNoTweener(false);
    weather->UpdateWeather(0, true);
    EXPECT_EQ(weather->SkyColor(), day);
    EXPECT_EQ(weather->fog->linearFogColor, dayFog);
    EXPECT_EQ(settings.ambientLight, dayAmbient);
    EXPECT_EQ(weather->dirLight->color.r, 1);
}

// Rain, snow, wind and the finish confetti fill the race camera's view, not a line through
// it: within their first seconds they show in every quarter of the picture, and stay there while
// the camera travels on.
TEST_F(RaceCamera, WeatherAndConfettiFillTheWholeView) {
    engine::EffectView::Holder seen;
    auto* view = camera->GetComponent<engine::Camera>();
    const engine::Vector2 screen{720, 1280};
    std::vector<engine::GameObject*> effects;
    for (auto& o : weather->weatherObjs)
        effects.push_back(o.get());
    effects.push_back(follow->congratulationPs.get());
    for (engine::GameObject* effect : effects) {
        ASSERT_NE(effect, nullptr);
        effect->SetActive(true);
        world.Run(5);
        camera->transform().Translate({0, 0, 30});  // as the car drives on
        world.Frame();
        auto* ps = effect->GetComponent<engine::ParticleSystem>();
        int quarters[4] = {};
        for (const auto& p : ps->particles()) {
            const engine::Vector3 at = view->WorldToScreenPoint(ps->WorldPositionOf(p), screen);
            if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
            ++quarters[(at.x > screen.x / 2 ? 1 : 0) + (at.y > screen.y / 2 ? 2 : 0)];
        }
        for (int q = 0; q < 4; ++q)
            EXPECT_GE(quarters[q], 3) << effect->name() << " quarter " << q;
        effect->SetActive(false);
    }
}

TEST_F(RaceCamera, WeatherIdsOutsideTheTableAreIgnored) {
    weather->UpdateWeather(1, false);
    weather->UpdateWeather(7, false);
    weather->UpdateWeather(-1, false);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    weather->UpdateWeather(0, true);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

// A boost while the speed-up effect shows is ignored; the effect lasts 1.5 s from the first,
// while the boost smoke runs until 1.5 s after the second. A revive keeps the smoke gathered
// at the start.
TEST_F(RaceCamera, TwoBoostsOneSecondApartGiveOneCameraEffectAndSmokeToTheSecondsEnd) {
    CarLight();
    ASSERT_EQ(weather->carPreSmokes.size(), 2u);
    CarLight(true);
    ASSERT_EQ(weather->carPreSmokes.size(), 2u);
    auto smoking = [this] {
        for (auto& s : weather->carPreSmokes)
            if (!s->isPlaying() || !s->loop) return false;
        return true;
    };
    auto boost = [this] {
        follow->AddSpeedCam();
        weather->PlayAddSpeedEffect();
    };
    boost();
    world.Run(1);
    boost();
    EXPECT_EQ(follow->speedUps, 1);
    EXPECT_TRUE(follow->addSpeedEffect->activeSelf());
    world.Run(0.6);
    EXPECT_FALSE(follow->addSpeedEffect->activeSelf());
    EXPECT_TRUE(smoking());
    world.Run(1);
    EXPECT_FALSE(smoking());
    follow->AddSpeedCam();
    EXPECT_EQ(follow->speedUps, 2);
}

// The tweened night takes the light and the sky to black over 1 s and then lights the
// headlights; the tweened day brings back the day sky and puts them out.
TEST_F(RaceCamera, TheTweenedLightChangesEndWithTheHeadlights) {
    CarLight();
    const engine::Color day = weather->SkyColor();
    weather->SetLightState(true);
    world.Run(0.5);
    EXPECT_GT(Light().r, 0.2f);
    EXPECT_LT(Light().r, 0.8f);
    EXPECT_FALSE(HeadlightsOn());
    world.Run(0.6);
    EXPECT_EQ(Light().r, 0);
    EXPECT_EQ(weather->SkyColor().b, 0);
    EXPECT_TRUE(HeadlightsOn());

    weather->SetLightState(false);
    world.Run(1.1);
    EXPECT_EQ(Light().r, 1);
    EXPECT_FLOAT_EQ(weather->SkyColor().b, day.b);
    EXPECT_FALSE(HeadlightsOn());

    // SetLight(false) brings the day's sky back with the day and takes it at its end as the
    // day sky.
    weather->SetLightNoTweener(true);
    weather->SetLight(false);
    EXPECT_FLOAT_EQ(weather->SkyColor().b, day.b);
    world.Run(1.1);
    EXPECT_EQ(Light().r, 1);
    EXPECT_FLOAT_EQ(weather->camColor.b, day.b);
}

// The endless road switches the light as often as its stretches come: a night, a clear stretch
// in a road's own scene colours, a second night, a second clear stretch. Every switch takes the
// whole look with it, the ambient light, the fog and the sky, both ways.
TEST_F(RaceCamera, EveryNightOfAnEndlessRunSwitchesTheWholeLookBothWays) {
    CarLight();
    engine::RenderSettings& settings = engine::RenderSettings::Get();
    const engine::Color dayAmbient = settings.ambientLight;
    auto darkBlue = [](const engine::Color& c) { return c.b > c.r && c.b > c.g && c.b < 0.5f; };
    const engine::Color schemes[] = {engine::Color::FromHex(0xF2C879),
                                     engine::Color::FromHex(0x9FD8E8)};
    for (const engine::Color& scheme : schemes) {
        SCOPED_TRACE(scheme.r);
        weather->ChangeWeather(game::WeatherType::night);
        world.Run(0.1);
        EXPECT_TRUE(darkBlue(weather->SkyColor()));
        EXPECT_TRUE(darkBlue(weather->fog->linearFogColor));
        EXPECT_TRUE(darkBlue(settings.ambientLight));
        EXPECT_EQ(Light().r, 0);
        EXPECT_TRUE(HeadlightsOn());

        // The clear stretch: the next road's colours, then the clear weather.
        weather->cam->backgroundColor = scheme;
        weather->fog->linearFogColor = scheme;
        weather->ChangeWeather(game::WeatherType::normal);
        world.Run(1.1);
        EXPECT_EQ(settings.ambientLight, dayAmbient);
        EXPECT_EQ(weather->SkyColor(), scheme);
        EXPECT_EQ(weather->fog->linearFogColor, scheme);
        EXPECT_EQ(Light().r, 1);
        EXPECT_FALSE(HeadlightsOn());
        EXPECT_EQ(weather->camColor, scheme);
    }
}

// An instant change ends a running tween: the result's day look is not undone by a night
// tween still under way.
TEST_F(RaceCamera, AnInstantDayCutsARunningNightTweenShort) {
    CarLight();
    weather->SetLightState(true);
    world.Run(0.5);
    weather->SetLightNoTweener(false);
    world.Run(1);
    EXPECT_EQ(Light().r, 1);
    EXPECT_FALSE(HeadlightsOn());
}

TEST_F(RaceCamera, TheManualToggleSwitchesDayAndNightAtOnce) {
    CarLight();
    const engine::Color day = weather->SkyColor();
    weather->UpdateCamColor();
    weather->SetLightState();
    EXPECT_TRUE(HeadlightsOn());
    EXPECT_EQ(Light().g, 0);
    EXPECT_EQ(weather->SkyColor().b, 0);
    weather->SetLightState();
    EXPECT_FALSE(HeadlightsOn());
    EXPECT_EQ(Light().g, 1);
    EXPECT_FLOAT_EQ(weather->SkyColor().b, day.b);
}

// With the rain the sun flashes every 2 to 5 s; the rain's end stops the cycle and gives the
// sun its intensity back, even in the middle of a flash.
TEST_F(RaceCamera, LightningFlashesWithTheRainAndEndsWithIt) {
    engine::GameObject& rain = *weather->weatherObjs[0];
    ASSERT_NE(rain.GetComponent<game::Lightning>(), nullptr);
    const float calm = weather->dirLight->intensity;
    weather->UpdateWeather(0, false);
    float brightest = calm;
    double firstFlash = -1;
    for (double t = 0; t < 5.5; t += world.kFrame) {
        world.Frame();
        const float now = weather->dirLight->intensity;
        if (now > calm + 0.5f && firstFlash < 0) firstFlash = t;
        brightest = std::max(brightest, now);
    }
    EXPECT_GE(firstFlash, 1.9);
    EXPECT_GT(brightest, calm + 2);
    // Into the next flash, then the rain stops.
    for (double t = 0; t < 6 && weather->dirLight->intensity <= calm + 0.5f; t += world.kFrame)
        world.Frame();
    ASSERT_GT(weather->dirLight->intensity, calm + 0.5f);
    weather->UpdateWeather(0, true);
    EXPECT_FLOAT_EQ(weather->dirLight->intensity, calm);
    EXPECT_FALSE(game::TimerManager::IsHaveTimer(game::Lightning::kTimer));
    world.Run(6);
    EXPECT_FLOAT_EQ(weather->dirLight->intensity, calm);
}

// Every ready makes a new rig. The camera starts at (-20, 30, 10) looking (40, 110, 10); the rig
// takes it behind the car at once when the car is on the road, eases after it as it drives, and
// holds it for the finish shot.
TEST_F(RaceCamera, EachReadyMakesANewRigThatTakesTheCameraBehindTheCar) {
    engine::GameObject& target = world.scene().CreateObject("Target");
    follow->followTarget = &target;
    engine::Transform& view = camera->transform();
    auto near = [](const engine::Vector3& a, const engine::Vector3& b, float within) {
        return glm::length(a - b) <= within;
    };
    target.SetActive(false);  // not on the road yet
    follow->Init();
    const engine::Ref<engine::GameObject> first = follow->rigInstance;
    ASSERT_TRUE(first);
    EXPECT_NE(first->GetComponent<game::CameraFollowRig>(), nullptr);
    world.Frame();
    EXPECT_TRUE(near(view.position(), {-20, 30, 10}, 1e-4f));
    EXPECT_TRUE(near(view.eulerAngles(), {40, 110, 10}, 1e-2f));

    target.SetActive(true);
    target.transform().setPosition({100, 0, -50});
    follow->Init();
    world.Frame();
    EXPECT_FALSE(first) << "the old rig is gone";
    const engine::Vector3 behind{100 - game::CameraFollowRig::kBack, game::CameraFollowRig::kHeight,
                                 -50 + game::CameraFollowRig::kSide};
    EXPECT_TRUE(near(view.position(), behind, 1e-3f));
    target.transform().setPosition({110, 0, -50});
    world.Frame();
    EXPECT_GT(view.position().x, behind.x);
    EXPECT_LT(view.position().x, behind.x + 10);

    follow->FinishCamAnim(target.transform().position());
    const engine::Vector3 held = view.position();
    target.transform().setPosition({130, 0, -50});
    world.Run(0.5);
    EXPECT_TRUE(near(view.position(), held, 1e-4f));
}

// Where the car's coordinates cross a power of two, rounding changes the way the camera looks
// along in its last bits; the rig turns the camera exactly as looking at its aim point would,
// also when the car comes back the way it went.
TEST_F(RaceCamera, TheRigTurnsTheCameraAsLookingAtItsAimPointWould) {
    engine::GameObject& target = world.scene().CreateObject("Target");
    follow->followTarget = &target;
    target.transform().setPosition({4000, 0, -4000});
    follow->Init();
    engine::Transform& view = camera->transform();
    engine::Transform& twin = world.scene().CreateObject("Twin").transform();
    const engine::Vector3 place{-game::CameraFollowRig::kBack, game::CameraFollowRig::kHeight,
                                game::CameraFollowRig::kSide};
    engine::Vector3 at = target.transform().position();
    for (int frame = 0; frame < 400; ++frame) {
        const float s = static_cast<float>(frame < 200 ? frame : 400 - frame);
        at = {4000 + 1.37f * s, 0, -4000 - 1.1f * s + 25 * std::sin(s / 9)};
        target.transform().setPosition(at);
        world.Frame();
        twin.setPosition(view.position());
        twin.LookAt(view.position() + (at + engine::Vector3(6, 0, -6) - (at + place)));
        const engine::Quaternion got = view.rotation(), want = twin.rotation();
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "frame " << frame;
    }
}

// The ground follows the camera below the road; the rig manager sits on "Scripts".
TEST_F(RaceCamera, TheGroundStaysUnderTheCamera) {
    engine::GameObject* ground = world.scene().Find("FollowGround");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->GetComponent<game::PlaneFollowCam>(), nullptr);
    camera->transform().setPosition({120, 19, -340});
    world.Frame();
    const engine::Vector3 at = ground->transform().position();
    EXPECT_EQ(at.x, 120);
    EXPECT_EQ(at.y, -3);
    EXPECT_EQ(at.z, -340);
    ASSERT_NE(game::CameraRigManager::Instance(), nullptr);
    EXPECT_EQ(game::CameraRigManager::Instance()->gamePanelCam.get(), weather->cam.get());
}

}  // namespace
