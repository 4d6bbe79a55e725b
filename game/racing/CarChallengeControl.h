#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/data/GameModel.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace game {

// The weather and lights of a race, on the race camera's object. Every fifth race number gets
// a weather, in the cycle night, rain, snow, wind (the cycle lives in memory: night first after
// each start of the program); other races are clear. Rain, snow and wind are weather objects
// (particles before the camera) with their looping sound; night darkens the scene's light and
// the sky and switches the car's headlights on. The day look, sky included, comes back with
// SetLightNoTweener(false) after every race.
class CarChallengeControl : public engine::Component {
  public:
    static constexpr int kWeatherObjects = 3;  // rain, snow, wind

    // Scene values.
    engine::Ref<engine::Light> dirLight;
    engine::Ref<engine::Camera> cam;
    std::array<engine::Ref<engine::GameObject>, kWeatherObjects> weatherObjs;
    // The car's two headlights, from InitLight.
    engine::Ref<engine::GameObject> light1, light2;
    // The day sky, taken before a night race darkens it.
    engine::Color camColor{};
    // Position in the weather cycle: 0 at the start of the program, then 1 to 4.
    int weatherTimes = 0;

    // The weather number of a level or AI race (0 normal, 1 night, 2 rain, 3 snow, 4 wind),
    // applied at once.
    int NormalModelWeather(int levelid);
    void ChangeWeather(WeatherType weathertype);
    // Shows weather object `id` (0 rain, 1 snow, 2 wind) and hides the others; `isAllClose`
    // hides every one. Other ids are ignored, with a log line.
    void UpdateWeather(int id, bool isAllClose);
    // Night (true: light dark, sky dark, headlights on) or day (false: light, sky and
    // headlights back), at once.
    void SetLightNoTweener(bool state);
    // Headlights for the car's light holder "CarLight" (its children "Front1" and "Front2").
    void InitLight(engine::GameObject& carlight, bool iscontinue);
    // The car's boost smoke.
    void PlayAddSpeedEffect();
    // The race camera's sky now (black without a camera).
    engine::Color SkyColor() const;

    int speedEffects = 0;

  private:
    void SetHeadlights(bool on);
    bool night_ = false;
};

}  // namespace game
