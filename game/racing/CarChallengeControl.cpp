#include "game/racing/CarChallengeControl.h"

namespace game {

int CarChallengeControl::NormalModelWeather(int /*levelid*/) {
    return 0;  // clear weather until the weather objects exist
}

void CarChallengeControl::InitLight(engine::GameObject& /*carlight*/, bool /*iscontinue*/) {
    ++lightInits;
}

void CarChallengeControl::SetLightNoTweener(bool /*state*/) {}

void CarChallengeControl::PlayAddSpeedEffect() {
    ++speedEffects;
}

}  // namespace game
