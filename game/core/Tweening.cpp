/*
 * Moves floats over time through components on the host object. StartTween applies the start value
 * and adds the component, whose Update then eases and applies a value per frame until progress
 * reaches 1. Kill and completion both set killed_, the flag that KillTweens and RunningTweens use
 * to pass over ended tweens.
 */
#include "game/core/Tweening.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace game {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kBack = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        // Overshoots before settling: at t = 0.5, u is -0.5 and the result about 1.088, so apply
        // can receive values beyond `to`. InBack mirrors this, dipping to about -0.088 at 0.5.
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
    }
    return t;
}

void FloatTween::Kill() {
    if (killed_) return;
    killed_ = true;
    if (engine::Scene* s = scene()) s->Destroy(*this);
}

void FloatTween::Update() {
    if (killed_) return;
    elapsed_ += spec_.unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    float t = elapsed_ - spec_.delay;
    if (t < 0) return;
    float progress = spec_.duration > 0 ? t / spec_.duration : 1.0f;
    float value = spec_.from + (spec_.to - spec_.from) * Evaluate(spec_.ease, progress);
    if (spec_.apply) spec_.apply(value);
    if (progress < 1.0f) return;
    // Marked and detached before the callback, so onComplete already sees this tween as ended and
    // does not run from spec_ after Destroy.
    killed_ = true;
    auto done = std::move(spec_.onComplete);
    if (engine::Scene* s = scene()) s->Destroy(*this);
    if (done) done();
}

engine::Ref<FloatTween> StartTween(engine::GameObject& host, FloatTween::Spec spec) {
    // With a delay, nothing is applied until Update has passed it.
    if (spec.delay <= 0 && spec.apply) spec.apply(spec.from);
    return &host.AddComponent<FloatTween>(std::move(spec));
}

int KillTweens(engine::GameObject& host, const void* target) {
    int killed = 0;
    for (auto& c : host.components()) {
        auto* tween = dynamic_cast<FloatTween*>(c.get());
        if (tween && !tween->killed() && tween->target() == target) {
            tween->Kill();
            ++killed;
        }
    }
    return killed;
}

int RunningTweens(engine::GameObject& host) {
    int running = 0;
    for (auto& c : host.components()) {
        auto* tween = dynamic_cast<FloatTween*>(c.get());
        if (tween && !tween->killed()) ++running;
    }
    return running;
}

}  // namespace game
