/*
 * Runs a self-renewing storm: a timer starts a flash, and the end of the flash sets the next
 * timer. Enabling the component begins the chain; disabling or destroying it removes the timer and
 * the tween, then restores the sun.
 */
#include "game/racing/world/Lightning.h"

#include "engine/base/Random.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "game/core/services/SoundClips.h"
#include "game/core/services/SoundControl.h"
#include "game/core/services/TimerManager.h"

namespace game {

void Lightning::OnEnable() {
    ScheduleNext();
}

void Lightning::ScheduleNext() {
    // The upper bound is exclusive, so the + 1 lets a wait of 5 s come up.
    const int wait = engine::Random::Shared().Range(kMinWait, kMaxWait + 1);
    TimerManager::AddTimer(
        kTimer, wait, TimerManagerHandler(*this, [this](const TimerArgs&) { StartLighning(); }));
}

void Lightning::StartLighning() {
    if (!sunLight) {
        engine::Scene* scene = engine::Scene::Current();
        engine::GameObject* sun = scene ? scene->Find("Directional Light") : nullptr;
        if (sun) sunLight = sun->GetComponent<engine::Light>();
    }
    // Read before Flash, whose tween overwrites the intensity.
    if (engine::Light* sun = sunLight.get()) defaultValue = sun->intensity;
    Flash();
    if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound(clips::kThunder);
}

void Lightning::Flash() {
    engine::Ref<engine::Light> sun = sunLight;
    engine::Ref<Lightning> self(this);
    t_ = engine::Tween::Value(startValue, endValue, singletime,
                              [sun](float v) {
                                  if (sun) sun->intensity = v;
                              })
             .SetLink(*this)
             .SetLoops(2)
             .OnComplete([self] {
                 if (self) self->ScheduleNext();
             });
    if (curve) t_.SetEase(curve);
}

void Lightning::EndLightning() {
    TimerManager::Destroy(kTimer);
    t_.Kill();
    t_ = {};
    if (engine::Light* sun = sunLight.get()) sun->intensity = defaultValue;
}

}  // namespace game
