#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/data/GameModel.h"
#include "game/racing/car/CarLamps.h"

namespace engine {
class Camera;
class Light;
class ParticleSystem;
}  // namespace engine

namespace game {

class Fog;

// The weather and lights of a race, on the race camera's object. Every fifth race number gets
// a weather, in the cycle night, rain, snow, wind (the cycle lives in memory: night first after
// each start of the program); other races are clear. Rain, snow and wind are weather objects
// (particles that fill the camera's view) with their looping sound; night darkens the scene's
// light, the sky and the fog at once, turns the ambient light to a cool blue and switches the
// car's headlights on. The night look (sky, fog, ambient light) follows every switch of the
// light, both ways and as often as a run switches it: the day's comes back with
// SetLightNoTweener(false) after every race and with SetLight(false) at a clear stretch of the
// endless road. The tweened light changes take 1 s; a newer change of the light cuts a running
// one short.
class CarChallengeControl : public engine::Component {
  public:
    static constexpr int kWeatherObjects = 3;  // rain, snow, wind

    // Scene values.
    engine::Ref<engine::Light> dirLight;
    engine::Ref<engine::Camera> cam;
    // The scene's fog, darkened for the night.
    engine::Ref<Fog> fog;
    std::array<engine::Ref<engine::GameObject>, kWeatherObjects> weatherObjs;
    // The template of one headlight; the lamp anchors "Front1" and "Front2" of the car's light
    // holder and the two headlights made on them, from InitLight.
    std::string lightPrefab{CarLamps::kLampTemplate};
    engine::Ref<engine::GameObject> frontLight1Parent, frontLight2Parent;
    engine::Ref<engine::GameObject> light1, light2;
    // The day sky, taken before a night race darkens it.
    engine::Color camColor{};
    // Position in the weather cycle: 0 at the start of the program, then 1 to 4.
    int weatherTimes = 0;
    // The manual day/night toggle's state.
    bool lightState = false;
    // The car's boost smoke, gathered at a race start (a revive keeps it).
    std::vector<engine::Ref<engine::ParticleSystem>> carPreSmokes;

    static constexpr float kLightSeconds = 1;
    static constexpr double kSmokeSeconds = 1.5;

    // The weather number of a level or AI race (0 normal, 1 night, 2 rain, 3 snow, 4 wind),
    // applied at once.
    int NormalModelWeather(int levelid);
    void ChangeWeather(WeatherType weathertype);
    // Shows weather object `id` (0 rain, 1 snow, 2 wind) and hides the others; `isAllClose`
    // hides every one. Other ids are ignored, with a log line.
    void UpdateWeather(int id, bool isAllClose);
    // Night (true: light dark, the night look, headlights on) or day (false: light, the day
    // look and headlights back), at once.
    void SetLightNoTweener(bool state);
    // Over 1 s, the light and the sky to black (true: then the headlights come on) or to white
    // and the day sky (false: then the headlights go off).
    void SetLightState(bool lightstate);
    // False: the day look back at once, the light to white over 1 s, then the headlights off and
    // the sky taken as the day sky. True does nothing.
    void SetLight(bool lightstate);
    // The manual day/night toggle, at once.
    void SetLightState();
    // Takes the camera's sky now as the day sky.
    void UpdateCamColor();
    // Headlights for the car's light holder "CarLight": one on each of its children "Front1"
    // and "Front2", moved up beside the holder (their place kept), lit as the race's light
    // stands (on at night); the sky now taken as the day sky; at a race start (not
    // `iscontinue`) also the boost smoke under it.
    void InitLight(engine::GameObject& carlight, bool iscontinue);
    // The boost smoke, until 1.5 s of game time after the last boost.
    void PlayAddSpeedEffect();
    // The race camera's sky now (black without a camera).
    engine::Color SkyColor() const;
    // Whether the night look is on.
    bool night() const { return night_; }

  private:
    void SetHeadlights(bool on);
    void KillLightTweens();
    engine::Routine StopAddSpeedEffect();
    // The night's ambient light, fog and (with `sky`) sky, or the day's back; a colour that a
    // road's scene colours set during the night stays. Nothing happens when the look already
    // is the one asked for.
    void NightLook(bool night, bool sky);
    bool night_ = false;
    engine::Color daySky_{}, dayFog_{}, dayAmbient_{};
};

}  // namespace game
