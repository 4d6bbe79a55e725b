/*
 * Gives a race its weather by driving the sun, sky, fog, ambient light, headlights and weather
 * objects together. NormalModelWeather picks a weather and ChangeWeather applies it: night falls
 * at once, while the other weathers brighten the sun with a tween. night_ records which look is
 * on, so NightLook saves the day colours only on entering night and puts them back on leaving it.
 * InitLight makes new headlights for the car and lights them from the same flag.
 */
#include "game/racing/world/CarChallengeControl.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "game/core/services/SoundControl.h"
#include "game/track/scene/Fog.h"

namespace game {
namespace {

const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
// Night: a dark blue sky, the fog darkened to match, and a cool moonlit ambient light in place
// of the sun.
const engine::Color kNightSky = engine::Color::FromHex(0x0B1530);
// NightLook compares the fog with this exact value when day returns, so the colour also marks fog
// that is still as the night left it.
const engine::Color kNightFog = engine::Color::FromHex(0x101C3C);
const engine::Color kNightAmbient = engine::Color::FromHex(0x3A4A78);

// A headlight on a lamp anchor, moved up beside the light holder with its place kept.
engine::GameObject* Headlight(const std::string& lamp, engine::Transform& anchor,
                              engine::Transform* holderParent) {
    // Made under the anchor so that it starts from the lamp's place, and left off until
    // SetHeadlights decides.
    engine::GameObject* light = engine::Instantiate(*anchor.gameObject().scene(), lamp, &anchor);
    if (!light) return nullptr;
    if (holderParent) light->transform().SetParent(holderParent, true);
    light->SetActive(false);
    return light;
}

}  // namespace

int CarChallengeControl::NormalModelWeather(int levelid) {
    // Race 7 leaves 7 % 5 = 2 and is clear, without advancing the cycle. The first five multiples
    // of 5 raced give night, rain, snow, wind and night again, whatever their numbers are.
    if (levelid % 5 != 0) {
        ChangeWeather(WeatherType::normal);
        UpdateWeather(0, true);
        return 0;
    }
    weatherTimes += 1;
    engine::Log::Info("----------------" + std::to_string(levelid) + "cieshu " +
                      std::to_string(weatherTimes));
    // After wind the count goes from 4 to 5 and wraps to 1, not 0, because 0 is the clear weather.
    // The line logged above shows the count before the wrap.
    if (weatherTimes > 4) weatherTimes = 1;
    ChangeWeather(static_cast<WeatherType>(weatherTimes));
    return weatherTimes;
}

void CarChallengeControl::ChangeWeather(WeatherType weathertype) {
    engine::Log::Info("Weather " + std::to_string(static_cast<int>(weathertype)));
    SoundControl* sound = SoundControl::Instance();
    // The old loop stops before the new weather is chosen, so clear and night races are silent and
    // two loops never overlap.
    if (sound) sound->StopWeatherBG();
    auto loop = [sound](const char* clip) {
        if (sound) sound->PlaySoundWeatherBG(clip);
    };
    switch (weathertype) {
        case WeatherType::normal:
            SetLight(false);
            UpdateWeather(0, true);
            break;
        case WeatherType::night:
            UpdateWeather(0, true);
            SetLightNoTweener(true);
            break;
        case WeatherType::rain:
            loop("sound_water");
            // Also ends a night left from before: the day colours return at once and the sun
            // brightens over 1 s. Snow and wind rely on the same call.
            SetLight(false);
            UpdateWeather(0, false);
            break;
        case WeatherType::snow:
            loop("sound_wind");
            SetLight(false);
            UpdateWeather(1, false);
            break;
        case WeatherType::wind:
            loop("sound_wind");
            SetLight(false);
            UpdateWeather(2, false);
            break;
    }
}

void CarChallengeControl::UpdateWeather(int id, bool isAllClose) {
    // The id matters only when one object is to be shown; with isAllClose it is not looked at, so
    // callers may pass 0. A bad id returns before the loop and leaves the present weather showing.
    if (!isAllClose && (id < 0 || id >= kWeatherObjects)) {
        engine::Log::Warning("weather object " + std::to_string(id) + " does not exist");
        return;
    }
    for (int i = 0; i < kWeatherObjects; ++i) {
        if (engine::GameObject* o = weatherObjs[i].get()) o->SetActive(!isAllClose && i == id);
    }
}

void CarChallengeControl::SetLightNoTweener(bool state) {
    // A day tween still running would brighten the sun again and switch the headlights off when it
    // ends, so it has to go before the night is set.
    KillLightTweens();
    if (engine::Light* light = dirLight.get()) light->color = state ? kBlack : kWhite;
    SetHeadlights(state);
    NightLook(state, true);
}

void CarChallengeControl::NightLook(bool night, bool sky) {
    // A repeated night call must stop here: it would otherwise save the night colours as the
    // day's, and the day could not be brought back.
    if (night == night_) return;
    night_ = night;
    engine::RenderSettings& settings = engine::RenderSettings::Get();
    Fog* air = fog.get();
    // Without `sky` the camera is left alone, because those callers set or tween its background
    // themselves.
    engine::Camera* view = sky ? cam.get() : nullptr;
    if (night) {
        dayAmbient_ = settings.ambientLight;
        settings.ambientLight = kNightAmbient;
        if (air) {
            dayFog_ = air->linearFogColor;
            air->linearFogColor = kNightFog;
        }
        if (view) {
            daySky_ = view->backgroundColor;
            view->backgroundColor = kNightSky;
        }
        return;
    }
    settings.ambientLight = dayAmbient_;
    // A scene colour set during the night (a streamed road's) stays.
    if (air && air->linearFogColor == kNightFog) air->linearFogColor = dayFog_;
    if (view && view->backgroundColor == kNightSky) view->backgroundColor = daySky_;
}

void CarChallengeControl::KillLightTweens() {
    engine::Tween::Kill(*this);
}

void CarChallengeControl::SetLightState(bool lightstate) {
    KillLightTweens();
    // The tween callbacks run in later frames, so they hold references and test them instead of
    // keeping plain pointers to objects that may be gone by then.
    engine::Ref<CarChallengeControl> self(this);
    if (engine::Light* light = dirLight.get()) {
        engine::Ref<engine::Light> sun(light);
        engine::Tween::To([sun] { return sun ? sun->color : kWhite; },
                          [sun](const engine::Color& c) {
                              if (sun) sun->color = c;
                          },
                          lightstate ? kBlack : kWhite, kLightSeconds)
            .SetLink(*this);
    }
    // The sky tweens on its own below; the fog and the ambient light switch with the light.
    NightLook(lightstate, false);
    engine::Camera* view = cam.get();
    if (!view) {
        // The headlights normally switch when the sky tween ends; without a camera there is no
        // such tween, so they switch here.
        SetHeadlights(lightstate);
        return;
    }
    engine::Ref<engine::Camera> sky(view);
    engine::Tween::To([sky] { return sky ? sky->backgroundColor : kBlack; },
                      [sky](const engine::Color& c) {
                          if (sky) sky->backgroundColor = c;
                      },
                      lightstate ? kBlack : camColor, kLightSeconds)
        .SetLink(*this)
        .OnComplete([self, lightstate] {
            if (self) self->SetHeadlights(lightstate);
        });
}

void CarChallengeControl::SetLight(bool lightstate) {
    if (lightstate) return;
    KillLightTweens();
    // The day comes back whole: a night's sky, fog and ambient light go as the light brightens.
    NightLook(false, true);
    engine::Ref<CarChallengeControl> self(this);
    // Shared by both ways out: run when the sun's tween ends, or directly when there is no sun.
    // The sky is read only then, so a colour the road sets during that second is the one taken as
    // the day sky.
    auto done = [self] {
        if (!self) return;
        self->SetHeadlights(false);
        self->UpdateCamColor();
    };
    engine::Light* light = dirLight.get();
    if (!light) {
        done();
        return;
    }
    engine::Ref<engine::Light> sun(light);
    engine::Tween::To([sun] { return sun ? sun->color : kWhite; },
                      [sun](const engine::Color& c) {
                          if (sun) sun->color = c;
                      },
                      kWhite, kLightSeconds)
        .SetLink(*this)
        .OnComplete(done);
}

void CarChallengeControl::SetLightState() {
    KillLightTweens();
    // This flag belongs to the toggle alone; night_ is kept apart by NightLook, which is called
    // below without the sky because the lines above it have already set that.
    lightState = !lightState;
    SetHeadlights(lightState);
    if (engine::Light* light = dirLight.get()) light->color = lightState ? kBlack : kWhite;
    if (engine::Camera* view = cam.get()) view->backgroundColor = lightState ? kBlack : camColor;
    NightLook(lightState, false);
}

void CarChallengeControl::UpdateCamColor() {
    if (const engine::Camera* view = cam.get()) camColor = view->backgroundColor;
}

void CarChallengeControl::SetHeadlights(bool on) {
    if (engine::GameObject* l = light1.get()) l->SetActive(on);
    if (engine::GameObject* l = light2.get()) l->SetActive(on);
}

void CarChallengeControl::InitLight(engine::GameObject& carlight, bool iscontinue) {
    if (engine::GameObject* l = light1.get()) l->scene()->Destroy(*l);
    if (engine::GameObject* l = light2.get()) l->scene()->Destroy(*l);
    // Cleared so that a car without one of the anchors ends up with no headlight there, and
    // SetHeadlights skips it.
    light1 = nullptr;
    light2 = nullptr;
    UpdateCamColor();
    // This is the parent of the light holder, not the holder itself. When it is null, the lamps
    // stay under their anchors and the smoke stays where it is.
    engine::Transform* holder = carlight.transform().parent();
    engine::Transform* front1 = carlight.transform().Find("Front1");
    engine::Transform* front2 = carlight.transform().Find("Front2");
    frontLight1Parent = front1 ? &front1->gameObject() : nullptr;
    frontLight2Parent = front2 ? &front2->gameObject() : nullptr;
    if (front1) light1 = Headlight(lightPrefab, *front1, holder);
    if (front2) light2 = Headlight(lightPrefab, *front2, holder);
    // A night race darkened the light before the car was readied: its lamps come on at once.
    SetHeadlights(night_);
    // At a revive the list must survive: the race start moved the smoke out from under `carlight`,
    // so a new search there would miss it.
    if (iscontinue) return;
    // The smoke moves up beside the light holder, so it stays when the holder is restyled.
    carPreSmokes.clear();
    // The car may still be parked (switched off) while it is readied.
    for (engine::ParticleSystem* smoke :
         carlight.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // The search includes inactive objects, so smoke whose own switch is off has to be left
        // out here; a parked parent does not count against it.
        if (!smoke->gameObject().activeSelf()) continue;
        carPreSmokes.emplace_back(smoke);
        if (holder) smoke->transform().SetParent(holder, true);
        // Set after the move, since keeping the world place may change the local scale.
        smoke->transform().setLocalScale({2, 2, 2});
    }
}

engine::Color CarChallengeControl::SkyColor() const {
    const engine::Camera* view = cam.get();
    return view ? view->backgroundColor : kBlack;
}

void CarChallengeControl::PlayAddSpeedEffect() {
    // Cancels the stop still pending from an earlier boost. A second boost 1 s after the first
    // makes the smoke end at 2.5 s, not at 1.5 s.
    StopCoroutine("StopAddSpeedEffect");
    for (auto& ref : carPreSmokes) {
        engine::ParticleSystem* smoke = ref.get();
        if (!smoke) continue;
        smoke->Stop();
        // Looping keeps the smoke going for the whole wait, however short the effect itself is;
        // StopAddSpeedEffect turns it off again.
        smoke->loop = true;
        smoke->Play();
    }
    StartCoroutine("StopAddSpeedEffect", StopAddSpeedEffect());
}

engine::Routine CarChallengeControl::StopAddSpeedEffect() {
    co_await engine::wait::Seconds(kSmokeSeconds);
    for (auto& ref : carPreSmokes) {
        // Tested again after the wait, as the smoke may have been destroyed meanwhile.
        if (engine::ParticleSystem* smoke = ref.get()) {
            smoke->loop = false;
            smoke->Stop();
        }
    }
}

}  // namespace game
