#pragma once

namespace engine {

// The easing curves of tweens: progress 0..1 in, eased progress out (the back and elastic curves
// leave 0..1 on the way).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The usual overshoot of the back curves.
inline constexpr float kBackOvershoot = 1.70158f;

// `overshoot` shapes the back curves only.
float Evaluate(Ease ease, float t, float overshoot = kBackOvershoot);

}  // namespace engine
