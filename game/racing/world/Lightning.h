#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Light;
}  // namespace engine

namespace game {

// Thunderstorm flashes while its object is active: every 2 to 5 s (whole seconds, at random)
// the sun's intensity runs the flash curve twice with the "sound_thunder" clap. Switching the
// object off ends the cycle and gives the sun its intensity back.
class Lightning : public engine::Component {
  public:
    static constexpr const char* kTimer = "LightningTimer";
    static constexpr int kMinWait = 2, kMaxWait = 5;

    // Scene values: the sun (else the light of "Directional Light"), the flash from and to,
    // its duration in seconds and its curve (progress 0..1 to 0..1).
    engine::Ref<engine::Light> sunLight;
    float startValue = 1, endValue = 4, singletime = 0.12f;
    std::function<float(float)> curve;
    // The sun's intensity when the current flash began.
    float defaultValue = 1;

    void OnEnable() override;
    void OnDisable() override { EndLightning(); }
    void OnDestroy() override { EndLightning(); }

    // The timer's moment: one flash with its thunder.
    void StartLighning();

  private:
    void ScheduleNext();
    void Flash();
    void EndLightning();
    engine::Tween t_;
};

}  // namespace game
