#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

// The weather and lights of a race, on the race camera's object. Weather, headlights and the
// boost smoke come with the race camera's own work; race set-up and the car already call these.
class CarChallengeControl : public engine::Component {
  public:
    // The weather number of a level or AI race (0 normal, 1 night, 2 rain, 3 snow, 4 wind).
    int NormalModelWeather(int levelid);
    // Headlights and boost smoke for the car's light holder "CarLight".
    void InitLight(engine::GameObject& carlight, bool iscontinue);
    // Day (false) or night (true) at once.
    void SetLightNoTweener(bool state);
    // The car's boost smoke.
    void PlayAddSpeedEffect();

    // Calls so far, for tests and logs.
    int lightInits = 0;
    int speedEffects = 0;
};

}  // namespace game
