#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// Stand-in for the engine's tween library, limited to what panels and toasts use: one float
// driven from a start to an end value over a duration, with an ease, on the game clock or on
// the unscaled one, optionally after a delay. Each tween is a component on the object it moves,
// so it ends with that object and stands still while the object is inactive.
enum class Ease { Linear, OutQuad, OutBack, InBack };

float Evaluate(Ease ease, float t);

class FloatTween : public engine::Component {
  public:
    struct Spec {
        const void* target = nullptr;  // what KillTweens matches
        float from = 0;
        float to = 1;
        float duration = 0.2f;
        float delay = 0;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
    };
    explicit FloatTween(Spec spec) : spec_(std::move(spec)) {}

    const void* target() const { return spec_.target; }
    bool unscaled() const { return spec_.unscaled; }
    bool killed() const { return killed_; }
    // Stops the tween where it is; no completion callback.
    void Kill();

    void Update() override;

  private:
    Spec spec_;
    float elapsed_ = 0;
    bool killed_ = false;
};

// Starts a tween on `host`; the first value is applied at once.
engine::Ref<FloatTween> StartTween(engine::GameObject& host, FloatTween::Spec spec);
// Stops every running tween on `host` whose target is `target`. Returns how many.
int KillTweens(engine::GameObject& host, const void* target);
// Running (not finished, not killed) tweens on `host`.
int RunningTweens(engine::GameObject& host);

}  // namespace game
